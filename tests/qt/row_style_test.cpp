// A ROM entry's row shows its game's full name under every widget style installed: the pixels
// right of the file name change when the name is known, and stand out from the row.
#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>

#include "platform/qt/qt_rom_list.h"
#include "qt_test_support.h"

namespace velmora::qt::testing {
namespace {

class RowStyleTest : public QtFixture {
protected:
    RowStyleTest() : m_style(QApplication::style()->name()) {}
    ~RowStyleTest() override { QApplication::setStyle(m_style); }

private:
    QString m_style;
};

// The row's picture, and the part of it right of where the file name ends.
struct Row {
    QImage whole;
    QRect rest;
};

Row PictureOfRow(QtRomList& list, bool named, bool selected) {
    list.SetCatalogue(named ? std::make_shared<const GameCatalogue>(*GameCatalogue::Parse(
                                  "Name:     Description:\npacman    \"Pac-Man (Midway)\"\n"))
                            : nullptr);
    list.selectionModel()->clear();
    if (selected) {
        list.setCurrentIndex(list.model()->index(0, 0));
    }
    const QRect row = list.visualRect(list.model()->index(0, 0));
    const QImage whole = list.viewport()->grab().toImage().copy(row);
    QRect rest = whole.rect();
    rest.setLeft(list.fontMetrics().horizontalAdvance(QStringLiteral("pacman.zip")) +
                 list.fontMetrics().averageCharWidth());
    return {whole, rest};
}

// How far the lightness of a's pixels in area strays from b's, at most, from 0 to 255.
int LargestDifference(const QImage& a, const QImage& b, const QRect& area) {
    int largest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            largest = std::max(largest, std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))));
        }
    }
    return largest;
}

// The same picture with every pixel the colour of the row's far right end.
QImage Background(const QImage& row) {
    QImage plain(row.size(), row.format());
    plain.fill(row.pixel(row.width() - 2, row.height() / 2));
    return plain;
}

TEST_F(RowStyleTest, TheFullNameIsDrawnUnderEveryInstalledStyle) {
    const QStringList styles = QStyleFactory::keys();
    // The styles Debian packages for Qt 6, which the test setup installs.
    for (const char* wanted : {"Fusion", "Windows", "Adwaita", "Adwaita-Dark"}) {
        EXPECT_TRUE(styles.contains(QLatin1String(wanted), Qt::CaseInsensitive)) << wanted;
    }
    WriteFile(Scratch("roms/pacman.zip"), "");
    for (const QString& style : styles) {
        SCOPED_TRACE(style.toStdString());
        ASSERT_NE(QApplication::setStyle(style), nullptr);
        QtRomList list;
        list.resize(500, 120);
        list.show();
        ASSERT_TRUE(list.DirList(Scratch("roms").toStdString()));
        for (const bool active : {false, true}) {
            QApplication::setActiveWindow(active ? &list : nullptr);
            for (const bool selected : {false, true}) {
                SCOPED_TRACE(std::string(active ? "active" : "inactive") +
                             (selected ? ", selected" : ""));
                const Row bare = PictureOfRow(list, false, selected);
                const Row named = PictureOfRow(list, true, selected);
                ASSERT_EQ(bare.whole.size(), named.whole.size());
                const QImage background = Background(bare.whole);
                const int fileName = LargestDifference(bare.whole, background, bare.whole.rect());
                const int fullName = LargestDifference(named.whole, bare.whole, bare.rest);
                // Dimmed, but plain to see: at least half as far from the row as the file name.
                EXPECT_GE(fullName, std::max(fileName / 2, 40)) << "file name " << fileName;
            }
        }
    }
}

}  // namespace
}  // namespace velmora::qt::testing
