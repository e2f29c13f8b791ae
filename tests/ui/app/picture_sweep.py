#!/usr/bin/python3
"""Sweeps the picture readers against other programs' readers.

  picture_sweep.py make FOLDER            writes the files (Pillow, ImageMagick, libtiff's tools)
  picture_sweep.py run FOLDER SWEEP_TOOL  opens each through the open routine (the picture_sweep
                                          tool) and compares it with Pillow and ImageMagick
  picture_sweep.py report FOLDER          counts the classes by format
  picture_sweep.py cut FOLDER CUTS SWEEP_TOOL
                                          writes copies of FOLDER's files cut at 30, 70 and 97 % into
                                          CUTS, opens them, and checks each that opened against its
                                          whole file as the program opens it: the rows it holds the
                                          same, the rest transparent, and a message unless all is there

Each file is put in one class: same (the reference's pixels), refused-reason (refused with a message
that says what the file is), refused-plain (refused with only "Failed to read the file"), different
(opened with other pixels: a silent fault), crash, hang.
"""
import io
import itertools
import json
import os
import struct
import subprocess
import sys
import zlib
from concurrent.futures import ProcessPoolExecutor

import numpy as np
from PIL import Image, ImageOps, TiffImagePlugin

CONVERT = "/usr/bin/convert"
SIZES = [(1, 1), (3, 5), (7, 3), (129, 9), (16, 16), (17, 33)]


def source(w, h, seed=0):
    """An RGBA picture with colour steps and every kind of transparency."""
    y, x = np.mgrid[0:h, 0:w]
    r = (x * 37 + seed * 11) % 256
    g = (y * 53 + x * 7) % 256
    b = (x * y * 13 + 91) % 256
    a = np.array([255, 9, 17, 33, 64, 128, 200, 0, 1, 250])[(x + y + seed) % 10]
    return np.stack([r, g, b, a], -1).astype(np.uint8)


def run(command, cwd=None):
    return subprocess.run(command, shell=True, cwd=cwd, capture_output=True, timeout=60)


class Maker:
    def __init__(self, folder):
        self.folder = folder
        self.made = []

    def path(self, name):
        return os.path.join(self.folder, name)

    def add(self, name, tolerance=1, note=""):
        if os.path.exists(self.path(name)) and os.path.getsize(self.path(name)) > 0:
            self.made.append({"file": name, "tolerance": tolerance, "note": note})

    def pillow(self, name, image, tolerance=1, **options):
        try:
            image.save(self.path(name), **options)
        except Exception as error:  # a layout Pillow cannot write
            print("pillow:", name, error, file=sys.stderr)
            return
        self.add(name, tolerance)

    def convert(self, name, arguments, tolerance=1, prefix=""):
        result = run(CONVERT + " " + arguments + " '" + prefix + self.path(name) + "'", cwd=self.folder)
        if result.returncode == 0:
            self.add(name, tolerance)
        else:
            print("convert:", name, result.stderr.decode()[:200], file=sys.stderr)

    def shell(self, name, command, tolerance=1):
        result = run(command, cwd=self.folder)
        if result.returncode == 0:
            self.add(name, tolerance)
        else:
            print("shell:", name, result.stderr.decode()[:200], file=sys.stderr)


# Sources as PNG files for ImageMagick and the tools to start from.
def make_sources(m):
    for w, h in SIZES:
        px = source(w, h)
        Image.fromarray(px, "RGBA").save(m.path(f"src-{w}x{h}.png"))
        Image.fromarray(px[..., :3], "RGB").save(m.path(f"opq-{w}x{h}.png"))


def make_png(m):
    for (w, h), seed in zip(SIZES, itertools.count()):
        px = source(w, h, seed)
        rgba = Image.fromarray(px, "RGBA")
        rgb = rgba.convert("RGB")
        grey = rgb.convert("L")
        tag = f"{w}x{h}"
        m.pillow(f"png-pil-rgba-{tag}.png", rgba)
        m.pillow(f"png-pil-rgb-{tag}.png", rgb)
        m.pillow(f"png-pil-l-{tag}.png", grey)
        m.pillow(f"png-pil-la-{tag}.png", rgba.convert("LA"))
        m.pillow(f"png-pil-1-{tag}.png", grey.convert("1"))
        pal = rgb.quantize(16)
        m.pillow(f"png-pil-p-{tag}.png", pal)
        m.pillow(f"png-pil-p-trns1-{tag}.png", pal, transparency=3)
        m.pillow(f"png-pil-p-trns-{tag}.png", pal, transparency=bytes([0, 60, 128, 255, 7]))
        for bits in (1, 2, 4):
            small = rgb.quantize(1 << bits)
            m.pillow(f"png-pil-p{bits}-{tag}.png", small, bits=bits)
            m.pillow(f"png-pil-p{bits}-trns-{tag}.png", small, bits=bits, transparency=bytes([0, 100]))
        m.pillow(f"png-pil-rgbkey-{tag}.png", rgb, transparency=tuple(int(v) for v in px[0, 0, :3]))
        m.pillow(f"png-pil-lkey-{tag}.png", grey, transparency=int(np.asarray(grey)[0, 0]))
        i16 = Image.fromarray((np.asarray(grey).astype(np.uint16) * 257 + 3).astype(np.uint16))
        m.pillow(f"png-pil-i16-{tag}.png", i16)
        from PIL import ImageCms
        profile = ImageCms.ImageCmsProfile(ImageCms.createProfile("sRGB")).tobytes()
        m.pillow(f"png-pil-iccp-{tag}.png", rgba, icc_profile=profile)
        src = f"src-{tag}.png"
        opq = f"opq-{tag}.png"
        # Interlaced, every filter, every colour type ImageMagick writes, with gamma, sRGB and chromaticities.
        for kind in ("PNG8", "PNG24", "PNG32", "PNG48", "PNG64", "PNG00"):
            for interlace in ("none", "PNG"):
                m.convert(f"png-im-{kind.lower()}-i{interlace}-{tag}.png", f"{src} -interlace {interlace}",
                          prefix=kind + ":")
        for quality in (0, 1, 2, 3, 4, 5, 7, 9):
            m.convert(f"png-im-filter{quality}-{tag}.png", f"{src} -quality 9{quality}")
        for grey_depth in (1, 2, 4, 8, 16):
            m.convert(f"png-im-grey{grey_depth}-{tag}.png",
                      f"{opq} -colorspace gray -depth {grey_depth} -define png:color-type=0 -define png:bit-depth={grey_depth}")
            m.convert(f"png-im-greyi{grey_depth}-{tag}.png",
                      f"{opq} -colorspace gray -depth {grey_depth} -interlace PNG -define png:color-type=0 -define png:bit-depth={grey_depth}")
        m.convert(f"png-im-greyalpha16-{tag}.png", f"{src} -colorspace gray -depth 16 -define png:color-type=4")
        m.convert(f"png-im-gamma-{tag}.png", f"{src} -set gamma 0.7 -define png:include-chunk=gAMA,cHRM")
        m.convert(f"png-im-srgb-{tag}.png", f"{src} -define png:include-chunk=sRGB,gAMA")


def bmp_bytes(px, bits, top_down=False, masks=None, header=40, compress=None, palette=None, indices=None):
    """A BMP written byte by byte: any header, bit count, masks, row order and RLE."""
    h, w = px.shape[:2]
    rows = []
    if bits <= 8:
        for y in range(h):
            idx = indices[y]
            if bits == 8:
                row = bytes(int(v) for v in idx)
            else:
                per = 8 // bits
                row = bytearray()
                for x0 in range(0, w, per):
                    byte = 0
                    for k in range(per):
                        v = int(idx[x0 + k]) if x0 + k < w else 0
                        byte |= v << (8 - bits * (k + 1))
                    row.append(byte)
                row = bytes(row)
            rows.append(row)
    elif bits == 24:
        for y in range(h):
            rows.append(bytes(px[y, :, [2, 1, 0]].T.reshape(-1)))
    else:
        for y in range(h):
            row = bytearray()
            for x in range(w):
                v = 0
                for c, mask in enumerate(masks):
                    if mask == 0:
                        continue
                    shift = (mask & -mask).bit_length() - 1
                    top = mask >> shift
                    v |= ((int(px[y, x, c]) * top + 127) // 255) << shift
                row += v.to_bytes(bits // 8, "little")
            rows.append(bytes(row))
    order = list(range(h)) if top_down else list(range(h - 1, -1, -1))
    if compress is None:
        data = b"".join(r + b"\0" * (-len(r) % 4) for r in (rows[y] for y in order))
        comp = 3 if masks is not None and bits in (16, 32) else 0
    else:
        data = bytearray()
        for y in order:
            idx = [int(v) for v in indices[y]]
            x = 0
            while x < w:
                run_len = 1
                while x + run_len < w and run_len < 255 and idx[x + run_len] == idx[x]:
                    run_len += 1
                if compress == "rle8":
                    if run_len >= 2 or w - x < 3:
                        data += bytes([run_len, idx[x]])
                        x += run_len
                    else:
                        lit = idx[x:x + min(255, w - x)][:200]
                        n = len(lit)
                        data += bytes([0, n]) + bytes(lit) + (b"\0" if n % 2 else b"")
                        x += n
                else:  # rle4: runs of one or two alternating indices
                    n = min(255, w - x)
                    a0 = idx[x]
                    a1 = idx[x + 1] if x + 1 < w else 0
                    k = 0
                    while k < n and idx[x + k] == (a0 if k % 2 == 0 else a1):
                        k += 1
                    if k >= 3 or w - x < 3:
                        k = max(1, k)
                        data += bytes([k, (a0 << 4) | a1])
                        x += k
                    else:
                        n = min(n, 64)
                        lit = idx[x:x + n]
                        packed = bytearray()
                        for j in range(0, n, 2):
                            packed.append((lit[j] << 4) | (lit[j + 1] if j + 1 < n else 0))
                        if len(packed) % 2:
                            packed.append(0)
                        data += bytes([0, n]) + bytes(packed)
                        x += n
            data += b"\0\0"
        data = bytes(data[:-2]) + b"\0\1"
        comp = 1 if compress == "rle8" else 2
    pal = b""
    if bits <= 8:
        for r, g, b in palette:
            pal += bytes([b, g, r, 0])
    info = bytearray()
    if header == 12:
        info += struct.pack("<IHHHH", 12, w, h, 1, bits)
        pal = b"".join(pal[i:i + 3] for i in range(0, len(pal), 4))
    else:
        height = -h if top_down else h
        info += struct.pack("<IiiHHIIiiII", header, w, height, 1, bits, comp, len(data), 2835, 2835,
                            len(palette) if palette else 0, 0)
        if header >= 52 and masks is not None:
            info += struct.pack("<III", *masks[:3])
        if header >= 56 and masks is not None:
            info += struct.pack("<I", masks[3])
        info += b"\0" * (header - len(info))
        if header == 40 and comp == 3:
            info += struct.pack("<III", *masks[:3])
    offset = 14 + len(info) + len(pal)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + bytes(info) + pal + data


def make_bmp(m):
    for (w, h), seed in zip(SIZES, itertools.count()):
        px = source(w, h, seed)
        tag = f"{w}x{h}"
        rgba = Image.fromarray(px, "RGBA")
        rgb = rgba.convert("RGB")
        m.pillow(f"bmp-pil-rgb-{tag}.bmp", rgb)
        m.pillow(f"bmp-pil-l-{tag}.bmp", rgb.convert("L"))
        m.pillow(f"bmp-pil-1-{tag}.bmp", rgb.convert("L").convert("1"))
        m.pillow(f"bmp-pil-p-{tag}.bmp", rgb.quantize(16))
        m.pillow(f"bmp-pil-rgba-{tag}.bmp", rgba)
        src = f"src-{tag}.png"
        opq = f"opq-{tag}.png"
        for kind in ("bmp2", "bmp3", "bmp4", "bmp"):
            m.convert(f"bmp-im-{kind}-{tag}.bmp", src, prefix=kind.upper() + ":")
        for colours in (2, 16, 256):
            m.convert(f"bmp-im-pal{colours}-{tag}.bmp", f"{opq} -colors {colours} -type palette")
            m.convert(f"bmp-im-rle{colours}-{tag}.bmp", f"{opq} -colors {colours} -type palette -compress rle")
        for sub in ("RGB565", "RGB555", "ARGB1555", "ARGB4444", "RGBA5551", "RGBA4444", "XRGB4444", "XRGB1555"):
            m.convert(f"bmp-im-{sub.lower()}-{tag}.bmp", f"{src} -define bmp:subtype={sub}")
        # Hand-made layouts: each header, top-down rows, odd bit fields, RLE of our own.
        pal_img = rgb.quantize(16)
        palette = np.array(pal_img.getpalette()[:48]).reshape(16, 3)
        idx = np.asarray(pal_img)
        for header in (12, 40, 56, 108, 124):
            for top in (False, True):
                for bits in (1, 4, 8):
                    n = 1 << bits
                    ii = idx % n
                    if header == 12 and top:
                        continue
                    name = f"bmp-hand-h{header}-{'td' if top else 'bu'}-{bits}-{tag}.bmp"
                    open(m.path(name), "wb").write(bmp_bytes(px, bits, top, None, header, None,
                                                             [tuple(c) for c in palette[:n]], ii))
                    m.add(name)
                if header == 12:
                    continue
                name = f"bmp-hand-h{header}-{'td' if top else 'bu'}-24-{tag}.bmp"
                open(m.path(name), "wb").write(bmp_bytes(px, 24, top, None, header))
                m.add(name)
                for masks, bits in (((0xF800, 0x07E0, 0x001F, 0), 16), ((0x7C00, 0x03E0, 0x001F, 0x8000), 16),
                                    ((0x0F00, 0x00F0, 0x000F, 0xF000), 16), ((0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000), 32),
                                    ((0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000), 32),
                                    ((0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000), 32),
                                    ((0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF), 32),
                                    ((0x00000007, 0x00000038, 0x000001C0, 0x00000E00), 16),
                                    ((0x00FFE000, 0x00001FF0, 0x0000000F, 0xFF000000), 32)):
                    if header == 40 and masks[3]:
                        continue
                    mask_name = "-".join(f"{v:x}" for v in masks)
                    name = f"bmp-hand-h{header}-{'td' if top else 'bu'}-bf{bits}-{mask_name}-{tag}.bmp"
                    open(m.path(name), "wb").write(bmp_bytes(px, bits, top, list(masks), header))
                    m.add(name, 1, "alpha" if masks[3] else "")
            for rle, bits in (("rle8", 8), ("rle4", 4)):
                n = 1 << bits
                name = f"bmp-hand-h{header}-{rle}-{tag}.bmp"
                if header == 12:
                    continue
                ii = (idx // 3) % n  # runs
                open(m.path(name), "wb").write(bmp_bytes(px, bits, False, None, header, rle,
                                                         [tuple(c) for c in np.resize(palette, (n, 3))], ii))
                m.add(name)


def make_tiff(m):
    for (w, h), seed in zip(SIZES, itertools.count()):
        if (w, h) == (1, 1):
            continue
        px = source(w, h, seed)
        tag = f"{w}x{h}"
        rgba = Image.fromarray(px, "RGBA")
        rgb = rgba.convert("RGB")
        for mode in ("1", "L", "LA", "P", "RGB", "RGBA", "CMYK", "I;16", "F", "I", "LAB", "YCbCr"):
            img = rgba.convert(mode) if mode not in ("I;16", "F", "I", "LAB") else None
            if mode == "I;16":
                img = Image.fromarray((np.asarray(rgb.convert("L")).astype(np.uint16) * 257).astype(np.uint16))
            if mode == "F":
                img = Image.fromarray(np.asarray(rgb.convert("L")).astype(np.float32) / 255.0, "F")
            if mode == "I":
                img = rgb.convert("L").convert("I")
            if mode == "LAB":
                img = Image.frombytes("LAB", (w, h), bytes(np.asarray(rgb.convert("L")).repeat(3)))
            if mode == "P":
                img = rgb.quantize(16)
            for comp in ("raw", "tiff_lzw", "tiff_adobe_deflate", "packbits", "jpeg", "group3", "group4"):
                if comp in ("group3", "group4") and mode != "1":
                    continue
                if comp == "jpeg" and mode not in ("L", "RGB", "CMYK", "YCbCr"):
                    continue
                tol = 6 if comp == "jpeg" else 1
                m.pillow(f"tif-pil-{mode.replace(';', '')}-{comp}-{tag}.tif", img, tol, compression=comp)
        src = f"src-{tag}.png"
        opq = f"opq-{tag}.png"
        # ImageMagick: depths, sample formats, colour models, alpha kinds, planes, compressions, tiles, orientation.
        for depth in (1, 2, 4, 8, 12, 16, 32):
            for model, base in (("gray", opq), ("gray", src), ("sRGB", opq), ("sRGB", src), ("CMYK", opq), ("CMYK", src)):
                alpha = "a" if base == src else ""
                for comp, inter in (("none", "none"), ("lzw", "plane"), ("zip", "none"), ("rle", "plane")):
                    for assoc in (("unassociated", "associated") if alpha else ("unassociated",)):
                        name = f"tif-im-{model.lower()}{alpha}-{depth}-{comp}-{inter}-{assoc[:5]}-{tag}.tif"
                        m.convert(name, f"{base} -colorspace {model} -depth {depth} -compress {comp} -interlace {inter} "
                                  f"-define tiff:alpha={assoc}", 1)
        for fdepth in (16, 32, 64):
            for model, base in (("gray", opq), ("sRGB", src), ("CMYK", opq)):
                m.convert(f"tif-im-float{fdepth}-{model.lower()}-{tag}.tif",
                          f"{base} -colorspace {model} -define quantum:format=floating-point -depth {fdepth}")
        for orient in ("TopLeft", "TopRight", "BottomRight", "BottomLeft", "LeftTop", "RightTop", "RightBottom", "LeftBottom"):
            m.convert(f"tif-im-orient-{orient.lower()}-{tag}.tif", f"{src} -orient {orient}")
            m.convert(f"tif-im-orient-grey-{orient.lower()}-{tag}.tif", f"{opq} -colorspace gray -orient {orient}")
            m.convert(f"tif-im-orient-bw-{orient.lower()}-{tag}.tif", f"{opq} -monochrome -orient {orient}")
        m.convert(f"tif-im-palette-{tag}.tif", f"{opq} -colors 16 -type palette")
        m.convert(f"tif-im-palette-alpha-{tag}.tif", f"{src} -colors 16 -type PaletteAlpha")
        m.convert(f"tif-im-minwhite-{tag}.tif", f"{opq} -colorspace gray -define tiff:photometric=min-is-white")
        m.convert(f"tif-im-lab-{tag}.tif", f"{opq} -colorspace Lab", 32)
        m.convert(f"tif-im-jpeg-ycc-{tag}.tif", f"{opq} -compress jpeg -quality 95", 8)
        m.convert(f"tif-im-jpeg-grey-{tag}.tif", f"{opq} -colorspace gray -compress jpeg -quality 95", 8)
        m.convert(f"tif-im-fax3-{tag}.tif", f"{opq} -monochrome -compress fax")
        m.convert(f"tif-im-fax4-{tag}.tif", f"{opq} -monochrome -compress group4")
        m.convert(f"tif-im-msb-{tag}.tif", f"{src} -endian MSB")
        m.convert(f"tif-im-msb16-{tag}.tif", f"{src} -endian MSB -depth 16")
        m.convert(f"tif-im-rows1-{tag}.tif", f"{src} -define tiff:rows-per-strip=1 -compress lzw")
        m.convert(f"tif-im-rows3-{tag}.tif", f"{src} -define tiff:rows-per-strip=3 -compress zip")
        m.convert(f"tif-im-extra-{tag}.tif", f"{src} \\( +clone -channel A -separate +channel \\) -compose CopyOpacity -composite")
        # libtiff's own copier: every compression and predictor over strips and odd tiles, both layouts.
        base8 = f"tif-im-srgba-8-none-none-unass-{tag}.tif"
        bases = {"rgba8": base8, "rgb8": f"tif-im-srgb-8-none-none-unass-{tag}.tif",
                 "rgba16": f"tif-im-srgba-16-none-none-unass-{tag}.tif",
                 "grey8": f"tif-im-gray-8-none-none-unass-{tag}.tif",
                 "grey16": f"tif-im-gray-16-none-none-unass-{tag}.tif",
                 "cmyk8": f"tif-im-cmyk-8-none-none-unass-{tag}.tif",
                 "cmyka8": f"tif-im-cmyka-8-none-none-unass-{tag}.tif",
                 "bw": f"tif-im-orient-bw-topleft-{tag}.tif",
                 "f32": f"tif-im-float32-srgb-{tag}.tif",
                 "graya4": f"tif-im-graya-4-none-none-unass-{tag}.tif",
                 "rgba2": f"tif-im-srgba-2-none-none-unass-{tag}.tif"}
        for kind, base in bases.items():
            if not os.path.exists(m.path(base)):
                continue
            comps = ["none", "lzw", "lzw:2", "zip", "zip:2", "packbits", "lzma", "zstd:2"]
            if kind == "f32":
                comps += ["lzw:3", "zip:3"]
            if kind == "bw":
                comps = ["none", "g3", "g3:2d", "g3:fill", "g4", "lzw", "packbits"]
            if kind in ("rgb8", "grey8", "cmyk8"):
                comps += ["jpeg:95", "jpeg:r:95"] if kind != "cmyk8" else ["jpeg:95"]
            for comp in comps:
                for layout in ("contig", "separate"):
                    for geometry in ("", "-r 1", "-r 4", "-t -w 16 -l 16", "-t -w 32 -l 48"):
                        if kind == "bw" and layout == "separate":
                            continue
                        if comp.startswith("jpeg") and geometry == "-r 1":
                            continue
                        safe = comp.replace(":", "_")
                        geo = geometry.replace(" ", "").replace("-", "") or "default"
                        name = f"tif-cp-{kind}-{safe}-{layout}-{geo}-{tag}.tif"
                        tol = 8 if comp.startswith("jpeg") else 1
                        m.shell(name, f"tiffcp -p {layout} -c {comp} {geometry} {base} {name}", tol)
        # Orientation set afterwards by tiffset on strips and tiles.
        for orient in range(1, 9):
            for base in (f"tif-cp-rgba8-lzw-contig-t-w16-l16-{tag}.tif", f"tif-cp-grey16-zip-separate-r4-{tag}.tif"):
                if os.path.exists(m.path(base)):
                    name = base.replace(".tif", f"-o{orient}.tif")
                    m.shell(name, f"cp {base} {name} && tiffset -s 274 {orient} {name}")


def make_jpeg(m):
    for (w, h), seed in zip(SIZES, itertools.count()):
        px = source(w, h, seed)
        tag = f"{w}x{h}"
        rgb = Image.fromarray(px, "RGBA").convert("RGB")
        for mode in ("L", "RGB", "CMYK"):
            img = rgb.convert(mode)
            for sub in (0, 1, 2):
                if mode == "L" and sub:
                    continue
                for progressive in (False, True):
                    m.pillow(f"jpg-pil-{mode}-s{sub}-p{int(progressive)}-{tag}.jpg", img, 12, quality=92,
                             subsampling=sub, progressive=progressive)
        for orient in range(1, 9):
            exif = Image.Exif()
            exif[0x0112] = orient
            m.pillow(f"jpg-pil-orient{orient}-{tag}.jpg", rgb, 12, quality=92, exif=exif)
            m.pillow(f"jpg-pil-orient{orient}-grey-{tag}.jpg", rgb.convert("L"), 12, quality=92, exif=exif)
        opq = f"opq-{tag}.png"
        for sampling in ("1x1", "2x1", "2x2", "1x2", "4x1"):
            m.convert(f"jpg-im-{sampling}-{tag}.jpg", f"{opq} -sampling-factor {sampling} -quality 92", 12)
        m.convert(f"jpg-im-restart-{tag}.jpg", f"{opq} -define jpeg:restart-interval=1 -quality 92", 12)
        m.convert(f"jpg-im-prog-{tag}.jpg", f"{opq} -interlace JPEG -quality 92", 12)
        m.convert(f"jpg-im-cmyk-{tag}.jpg", f"{opq} -colorspace CMYK -quality 92", 12)
        m.convert(f"jpg-im-grey-{tag}.jpg", f"{opq} -colorspace gray -quality 92", 12)
        m.convert(f"jpg-im-arith-{tag}.jpg", f"{opq} -define jpeg:arithmetic-coding=true -quality 92", 12)
        m.convert(f"jpg-im-12bit-{tag}.jpg", f"{opq} -depth 12 -quality 92", 12)


def make_psd(m):
    for (w, h), seed in zip(SIZES, itertools.count()):
        tag = f"{w}x{h}"
        src = f"src-{tag}.png"
        opq = f"opq-{tag}.png"
        for model, base in (("sRGB", opq), ("sRGB", src), ("gray", opq), ("gray", src), ("CMYK", opq)):
            for comp in ("none", "rle", "zip"):
                name = f"psd-im-{model.lower()}{'a' if base == src else ''}-{comp}-{tag}.psd"
                m.convert(name, f"{base} -colorspace {model} -compress {comp}", 1)
        m.convert(f"psd-im-bitmap-{tag}.psd", f"{opq} -monochrome")
        m.convert(f"psd-im-palette-{tag}.psd", f"{opq} -colors 16 -type palette")
        # The merged picture first, then the layers from the bottom up.
        m.convert(f"psd-im-layers-{tag}.psd", f"{opq} \\( {src} -repage +1+1 \\) \\( -clone 0,1 -flatten \\) "
                  "-insert 0 -delete 3", 1)
        m.convert(f"psd-im-16-{tag}.psd", f"{src} -depth 16")


def exif_bytes(orientation, big_endian):
    """An EXIF block holding only an orientation, in either byte order."""
    order = ">" if big_endian else "<"
    head = (b"MM" if big_endian else b"II") + struct.pack(order + "HI", 42, 8)
    ifd = struct.pack(order + "H", 1) + struct.pack(order + "HHIHH", 0x0112, 3, 1, orientation, 0) + b"\0\0\0\0"
    return b"Exif\0\0" + head + ifd


def make_more(m):
    """Axes beyond the first pass: fill order, EXIF byte order, 2-bit BMP, 16-bit keys, PNG palettes
    of few bits interlaced."""
    for (w, h), seed in zip(SIZES, itertools.count()):
        px = source(w, h, seed)
        tag = f"{w}x{h}"
        rgb = Image.fromarray(px, "RGBA").convert("RGB")
        opq = f"opq-{tag}.png"
        src = f"src-{tag}.png"
        for orient in range(1, 9):
            for big in (False, True):
                m.pillow(f"jpg-exif{'mm' if big else 'ii'}-o{orient}-{tag}.jpg", rgb, 12, quality=92,
                         exif=exif_bytes(orient, big)[6:])
        bw = f"tif-im-orient-bw-topleft-{tag}.tif"
        if os.path.exists(m.path(bw)):
            for comp in ("none", "g3", "g3:2d", "g4", "packbits", "lzw"):
                name = f"tif-fill-lsb-{comp.replace(':', '_')}-{tag}.tif"
                m.shell(name, f"tiffcp -f lsb2msb -c {comp} {bw} {name}")
        for kind in ("graya-4", "gray-2", "gray-4", "srgb-2", "srgba-4", "cmyk-4"):
            base = f"tif-im-{kind}-none-none-unass-{tag}.tif"
            if os.path.exists(m.path(base)):
                m.shell(f"tif-fill-lsb-{kind}-{tag}.tif", f"tiffcp -f lsb2msb {base} tif-fill-lsb-{kind}-{tag}.tif")
                m.shell(f"tif-tiles-{kind}-{tag}.tif", f"tiffcp -t -w 16 -l 16 -c lzw {base} tif-tiles-{kind}-{tag}.tif")
                m.shell(f"tif-planar-{kind}-{tag}.tif", f"tiffcp -p separate -c zip {base} tif-planar-{kind}-{tag}.tif")
        pal_img = rgb.quantize(4)
        palette = np.array(pal_img.getpalette()[:12]).reshape(4, 3)
        idx = np.asarray(pal_img)
        for top in (False, True):
            for header in (40, 124):
                name = f"bmp-hand-h{header}-{'td' if top else 'bu'}-2-{tag}.bmp"
                open(m.path(name), "wb").write(bmp_bytes(px, 2, top, None, header, None, [tuple(c) for c in palette], idx))
                m.add(name)
        for bits in (1, 2, 4, 8):
            small = rgb.quantize(1 << bits)
            m.convert(f"png-im-pal{bits}-interlaced-{tag}.png", f"{opq} -colors {1 << bits} -interlace PNG -define png:bit-depth={bits}",
                      prefix="PNG8:")
        m.convert(f"png-im-rgb16-key-{tag}.png", f"{opq} -depth 16 -transparent 'rgb(0,0,91)' -define png:color-type=2")
        m.convert(f"png-im-grey16-key-{tag}.png", f"{opq} -colorspace gray -depth 16 -transparent 'gray(7)' -define png:color-type=0")
        m.convert(f"png-im-grey1-key-{tag}.png", f"{opq} -monochrome -transparent white -define png:color-type=0 -define png:bit-depth=1")
        grey = rgb.convert("L")
        m.pillow(f"png-pil-l-key-interlace-{tag}.png", grey, transparency=int(np.asarray(grey)[0, 0]))
        m.convert(f"png-im-rgba16-interlaced-{tag}.png", f"{src} -depth 16 -interlace PNG", prefix="PNG64:")
        m.convert(f"png-im-la16-interlaced-{tag}.png", f"{src} -colorspace gray -depth 16 -interlace PNG -define png:color-type=4")
        # Lab and palette PSDs, and PSDs whose merged picture only holds the pixels.
        m.convert(f"psd-im-lab-{tag}.psd", f"{opq} -colorspace Lab")
        m.convert(f"psd-im-cmyka-{tag}.psd", f"{src} -colorspace CMYK")


def make(folder):
    os.makedirs(folder, exist_ok=True)
    m = Maker(folder)
    make_sources(m)
    for maker in (make_png, make_bmp, make_tiff, make_jpeg, make_psd, make_more):
        maker(m)
    json.dump(m.made, open(os.path.join(folder, "made.json"), "w"))
    print(len(m.made), "files")


# --- references -------------------------------------------------------------------------------------

def reference_pillow(path):
    img = Image.open(path)
    img.load()
    img = ImageOps.exif_transpose(img)
    if img.mode == "CMYK":
        img = img.convert("RGB")
    if img.mode in ("I;16", "I;16B", "I;16L"):
        arr = (np.asarray(img).astype(np.uint32) >> 8).astype(np.uint8)
        img = Image.fromarray(arr, "L")
    if img.mode == "F":
        arr = np.clip(np.asarray(img) * 255.0 + 0.5, 0, 255).astype(np.uint8)
        img = Image.fromarray(arr, "L")
    img = img.convert("RGBA")
    return img.width, img.height, np.asarray(img).copy()


def reference_magick(path):
    source = path + "[0]"
    if path.endswith(".psd"):
        source = path + "[0]"
    result = subprocess.run([CONVERT, source, "-auto-orient", "-depth", "8", "-format", "%w %h\n", "-write", "info:-",
                             "rgba:-"], capture_output=True, timeout=60)
    if result.returncode != 0:
        return None
    line, _, data = result.stdout.partition(b"\n")
    w, h = (int(v) for v in line.split())
    if len(data) != w * h * 4:
        return None
    return w, h, np.frombuffer(data, np.uint8).reshape(h, w, 4).copy()


def worst(ours, ref, layered):
    """The largest difference; where the reference is not opaque its alpha, and colours as over black."""
    a = ours.astype(np.int32)
    b = ref.astype(np.int32)
    if layered:
        # Our merged picture is on white paper.
        alpha = b[..., 3:4]
        b = np.concatenate([(b[..., :3] * alpha + 255 * (255 - alpha) + 127) // 255, np.full_like(alpha, 255)], -1)
        return int(np.abs(a - b).max())
    da = np.abs(a[..., 3] - b[..., 3])
    pa = (a[..., :3] * a[..., 3:4] + 127) // 255
    pb = (b[..., :3] * b[..., 3:4] + 127) // 255
    dc = np.abs(pa - pb).max(-1)
    return int(max(da.max(), dc.max()))


def compare(folder, entry, line, rgba_path):
    path = os.path.join(folder, entry["file"])
    layered = False
    refs = {}
    for name, reader in (("pillow", reference_pillow), ("magick", reference_magick)):
        try:
            r = reader(path)
        except Exception:
            r = None
        if r is not None:
            refs[name] = r
    result = dict(entry)
    result["refs"] = sorted(refs)
    if line is None:
        result["class"] = "crash"
        return result
    fields = line.rstrip("\n").split("\t")
    status, kind, w, h, texts = fields[1], fields[2], int(fields[3]), int(fields[4]), fields[5]
    result["texts"] = texts
    result["kind"] = kind
    layered = kind == "psd"
    if status == "refused":
        plain = texts == "" or texts.startswith("Failed to read the file")
        result["class"] = "refused-plain" if plain else "refused-reason"
        return result
    try:
        ours = np.frombuffer(open(rgba_path, "rb").read(), np.uint8).reshape(h, w, 4)
    except (OSError, ValueError) as error:
        result["class"] = "no-pixels"
        result["error"] = str(error)
        return result
    diffs = {}
    for name, (rw, rh, ref) in refs.items():
        diffs[name] = worst(ours, ref, layered) if (rw, rh) == (w, h) else 999
    result["diffs"] = diffs
    if texts:
        result["incomplete"] = True
    if not diffs:
        result["class"] = "no-reference"
    elif min(diffs.values()) <= entry["tolerance"]:
        result["class"] = "same"
    else:
        result["class"] = "different"
    return result


def open_files(tool, out, files):
    """The tool's lines for the files, or None when it died or hung; and why."""
    os.makedirs(out, exist_ok=True)
    try:
        result = subprocess.run([tool, out] + files, capture_output=True, timeout=20 + 2 * len(files),
                                text=True, errors="replace")
    except subprocess.TimeoutExpired:
        return None, "hang"
    lines = [l for l in result.stdout.split("\n") if "\t" in l]
    if result.returncode != 0 or len(lines) != len(files):
        return None, "crash (exit %d)" % result.returncode
    return lines, None


def work(args):
    folder, tool, out, batch_index, batch = args
    bout = os.path.join(out, str(batch_index))
    files = [os.path.join(folder, e["file"]) for e in batch]
    lines, _ = open_files(tool, bout, files)
    rows = []
    if lines is not None:
        for k, (entry, line) in enumerate(zip(batch, lines)):
            rows.append(compare(folder, entry, line, os.path.join(bout, f"{k + 1}.rgba")))
        return rows
    # One of them took the tool down: each alone.
    for k, (entry, path) in enumerate(zip(batch, files)):
        one = os.path.join(bout, f"alone{k}")
        single, why = open_files(tool, one, [path])
        if single is None:
            row = compare(folder, entry, None, None)
            row["class"] = "hang" if why == "hang" else "crash"
            row["why"] = why
            rows.append(row)
        else:
            rows.append(compare(folder, entry, single[0], os.path.join(one, "1.rgba")))
    return rows


def sweep(folder, tool):
    made = json.load(open(os.path.join(folder, "made.json")))
    out = os.path.join(folder, "out")
    os.makedirs(out + "/one", exist_ok=True)
    batches = [made[i:i + 40] for i in range(0, len(made), 40)]
    results = []

    with ProcessPoolExecutor(3) as pool:
        for rows in pool.map(work, [(folder, tool, out, i, b) for i, b in enumerate(batches)]):
            results += rows
    json.dump(results, open(os.path.join(folder, "results.json"), "w"), indent=0)
    report(folder)


def report(folder):
    results = json.load(open(os.path.join(folder, "results.json")))
    table = {}
    for r in results:
        fmt = r["file"].split("-")[0]
        table.setdefault(fmt, {}).setdefault(r["class"], 0)
        table[fmt][r["class"]] += 1
    classes = ["same", "refused-reason", "refused-plain", "different", "no-reference", "crash", "hang"]
    print("format  " + "  ".join(f"{c:>14}" for c in classes) + "   total")
    for fmt, counts in sorted(table.items()):
        print(f"{fmt:7} " + "  ".join(f"{counts.get(c, 0):>14}" for c in classes) + f"   {sum(counts.values()):>5}")


def cut(folder, cuts, tool):
    import random
    random.seed(6)
    os.makedirs(cuts, exist_ok=True)
    made = [e for e in json.load(open(os.path.join(folder, "made.json"))) if "src-" not in e["file"]]
    random.shuffle(made)
    chosen = made[:1000]
    entries = []
    for e in chosen:
        data = open(os.path.join(folder, e["file"]), "rb").read()
        for frac in (0.3, 0.7, 0.97):
            name = f"cut{int(frac * 100)}-{e['file']}"
            open(os.path.join(cuts, name), "wb").write(data[:int(len(data) * frac)])
            entries.append((name, e["file"]))
    counts = {}

    def opened(files, out):
        lines, _ = open_files(tool, out, files)
        pictures = []
        for k, line in enumerate(lines or [None] * len(files)):
            fields = line.split("\t") if line else ["", "crash"]
            picture = None
            if fields[1] == "opened":
                w, h = int(fields[3]), int(fields[4])
                picture = np.frombuffer(open(os.path.join(out, f"{k + 1}.rgba"), "rb").read(), np.uint8).reshape(h, w, 4)
            pictures.append((fields[1], fields[5].strip() if len(fields) > 5 else "", picture))
        return pictures

    for start in range(0, len(entries), 60):
        batch = entries[start:start + 60]
        ours = opened([os.path.join(cuts, n) for n, _ in batch], os.path.join(cuts, "out-cut"))
        whole = opened([os.path.join(folder, w) for _, w in batch], os.path.join(cuts, "out-whole"))
        for (name, _), (status, text, a), (_, _, b) in zip(batch, ours, whole):
            fmt = name.split(".")[-1]
            if a is None:
                kind = status if status == "crash" else ("refused-reason" if text and not text.startswith("Failed to read") else "refused-plain")
            elif b is None or a.shape != b.shape:
                kind = "opened-other-size"
            elif (a == b).all():
                kind = "whole"
            else:
                held = (a == b).all(axis=(1, 2)) | (a[..., 3] == 0).all(axis=1)
                kind = ("partial" if held.all() else "other-pixels") + ("+message" if text else "+silent")
                if not text:
                    print("silent:", name)
            counts.setdefault(fmt, {}).setdefault(kind, 0)
            counts[fmt][kind] += 1
    for fmt, c in sorted(counts.items()):
        print(fmt, c)


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    elif sys.argv[1] == "run":
        sweep(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "cut":
        cut(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        report(sys.argv[2])
