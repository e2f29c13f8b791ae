#pragma once
// Printing one document: its merged picture at the printer's resolution (so its physical size
// stays), at the upper left of the printable area or centred in it, sent in bands of 256 document
// rows; bands that are all white are not sent. Bands go without loss: black and white as 1-bit
// images, grey as grey ones, colour as colour.
#include <QPaintDevice>
#include <QPainter>

#include <cstdint>

#include "core/base/progress.h"
#include "platform/printer_metrics.h"

namespace zenk {

class CMangaEngine;

/// Where the page lands: the printable area's upper-left corner, or its centre.
enum class PrintPosition : std::int32_t { UpperLeft = 0, Center = 1 };

/// The scale of a document at `documentDpi` (0 or less counts as 600) on the device.
double PrintScale(const TPrinterMetrics& metrics, std::int32_t documentDpi);

/// Draws the document with `painter`, whose origin is the printable area's corner. False when the
/// progress callback asked to stop.
bool PaintDocument(QPainter& painter, CMangaEngine& engine, const TPrinterMetrics& metrics,
                   PrintPosition position, const TProgressCallback& progress = {});

/// Prints the document on `device` as one job (a printer, a PDF writer or any other device). False
/// when the device could not be painted on or the progress callback asked to stop.
bool PrintDocument(QPaintDevice& device, CMangaEngine& engine, const TPrinterMetrics& metrics,
                   PrintPosition position, const TProgressCallback& progress = {});

}  // namespace zenk
