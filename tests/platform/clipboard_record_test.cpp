#include "platform/clipboard_record.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <vector>

namespace {

using zenk::ClipboardHeader;

ClipboardHeader Header(zenk::ClipboardKind kind) {
  ClipboardHeader header;
  header.Init();
  header.kind = static_cast<std::int32_t>(kind);
  return header;
}

TEST(ClipboardRecord, ARecordComesBackWithItsPayloadAndKeepsThePictureWhenAsked) {
  QImage picture(4, 4, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  QGuiApplication::clipboard()->setImage(picture);

  const std::vector<std::uint8_t> payload{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0};
  ASSERT_TRUE(zenk::ClipboardPutPrivate(Header(zenk::ClipboardKind::VectorCut), payload, false));
  EXPECT_TRUE(zenk::ClipboardHasDib());
  ClipboardHeader header;
  std::vector<std::uint8_t> read;
  ASSERT_TRUE(zenk::ClipboardGetPrivate(header, read));
  EXPECT_EQ(header.kind, 101);
  EXPECT_EQ(header.length, 20);
  EXPECT_EQ(read, payload);

  ASSERT_TRUE(zenk::ClipboardPutPrivate(Header(zenk::ClipboardKind::VectorCopy), payload, true));
  EXPECT_FALSE(zenk::ClipboardHasDib());
}

TEST(ClipboardRecord, ARecordThatLiesAboutItsLengthIsRefused) {
  // Another program can put anything under the format: these must not be read past their end.
  struct TCase {
    const char* name;
    QByteArray bytes;
  };
  const TCase cases[] = {
      {"short header", QByteArray("ZENK\0\0", 6)},
      {"length past the end", QByteArray("ZENK\0\0\0\0\x10\0\0\0abc", 15)},
      {"negative length", QByteArray("ZENK\0\0\0\0\xff\xff\xff\xff", 12)},
      {"wrong marker", QByteArray("ZENX\0\0\0\0\0\0\0\0", 12)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* data = new QMimeData;
    data->setData("application/x-frelin-record", c.bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    ClipboardHeader header = Header(zenk::ClipboardKind::Image);
    std::vector<std::uint8_t> payload{9};
    EXPECT_FALSE(zenk::ClipboardGetPrivate(header, payload));
    EXPECT_EQ(header.kind, 0x00FF0000);
    EXPECT_EQ(payload, std::vector<std::uint8_t>{9});
  }
  QGuiApplication::clipboard()->clear();
  ClipboardHeader header;
  std::vector<std::uint8_t> payload;
  EXPECT_FALSE(zenk::ClipboardGetPrivate(header, payload));
}

}  // namespace
