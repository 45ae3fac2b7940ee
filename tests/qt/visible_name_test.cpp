// File names as the list shows them: what would draw nothing, or nothing distinct, is escaped.
#include "platform/qt/visible_name.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "qt_test_support.h"

namespace velmora::qt::testing {
namespace {

TEST(VisibleNameTest, InvisibleCharactersShowAsEscapesAndVisibleOnesAsThemselves) {
    const struct {
        std::string bytes;
        QString shown;
    } cases[] = {
        {"a\xc2\xa0"
         "b",
         "a\\u00A0b"},  // no-break space
        {"a\xe2\x80\x83"
         "b",
         "a\\u2003b"},  // em space
        {"a\xe3\x80\x80"
         "b",
         "a\\u3000b"},  // ideographic space
        {"a\xe2\x80\x8b"
         "b",
         "a\\u200Bb"},  // zero width space
        {"a\xc2\xad"
         "b",
         "a\\u00ADb"},  // soft hyphen
        {"a\xe2\x81\xa0"
         "b",
         "a\\u2060b"},  // word joiner
        {"\xef\xbb\xbf"
         "ab",
         "\\uFEFFab"},  // byte order mark
        {"a\xe1\xa0\x8e"
         "b",
         "a\\u180Eb"},  // Mongolian vowel separator
        {"a\xf3\xa0\x81\x81"
         "b",
         "a\\U000E0041b"},  // a tag character
        {"a\xee\x80\x80"
         "b",
         "a\\uE000b"},  // private use
        {"a\xcd\xb8"
         "b",
         "a\\u0378b"},  // unassigned
        {"a\xef\xbf\xbf"
         "b",
         "a\\uFFFFb"},  // not a character
        {"a\xe2\x80\xa8"
         "b",
         "a\\u2028b"},  // line separator
        // What draws itself stays itself: letters, marks on them, pictures, look-alikes.
        {"caf\xc3\xa9 e\xcc\x81 \xe6\x97\xa5 \xd0\xb0 \xf0\x9f\x98\x80",
         QString::fromUtf8("caf\xc3\xa9 e\xcc\x81 \xe6\x97\xa5 \xd0\xb0 \xf0\x9f\x98\x80")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        EXPECT_EQ(VisibleName(c.bytes), c.shown);
    }
}

QImage Drawn(const QString& text) {
    const QFont font;
    QImage image(QFontMetrics(font).horizontalAdvance(text) + 20, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
    return image;
}

// Pairs of names that drew exactly the same row.
TEST(VisibleNameTest, NamesThatDrewTheSameRowDrawDifferentRows) {
    const std::pair<std::string, std::string> pairs[] = {
        {"pac man.zip", "pac\xc2\xa0man.zip"},    {"pacman.zip", "pac\xe2\x80\x8bman.zip"},
        {"pacman.zip", "pac\xc2\xadman.zip"},     {"pacman.zip", "pac\xe2\x81\xa0man.zip"},
        {"pacman.zip", "pac\xef\xbb\xbfman.zip"},
    };
    for (const auto& [one, other] : pairs) {
        SCOPED_TRACE(other);
        EXPECT_NE(Drawn(VisibleName(one)), Drawn(VisibleName(other)));
    }
}

}  // namespace
}  // namespace velmora::qt::testing
