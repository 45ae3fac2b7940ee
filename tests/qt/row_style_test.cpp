// A ROM entry's row shows its game's full name under every widget style installed: the pixels
// right of the file name change when the name is known, and stand out from the row.
#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>

#include "platform/qt/qt_rom_list.h"
#include "ui/game_facts.h"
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

// What the emulator says of pacman.zip: checked or not, its details known or not.
GameFacts PacmanFacts(bool checked, bool detailed) {
    auto catalogue = std::make_shared<const GameCatalogue>(
        *GameCatalogue::Parse("Name:     Description:\npacman    \"Pac-Man (Midway)\"\n"));
    auto details = std::make_shared<MachineDetailsMap>();
    if (detailed) {
        MachineDetails& pacman = (*details)["pacman"];
        pacman.year = "1980";
        pacman.manufacturer = "Namco (Midway license)";
        pacman.cloneOf = "puckman";
        pacman.emulation = MachineDetails::Emulation::Preliminary;
    }
    auto verdicts = std::make_shared<CheckedVerdicts>();
    if (checked) {
        (*verdicts)["pacman"].verdict.state = RomVerdict::State::CannotRun;
    }
    return GameFacts(std::move(catalogue), std::move(details), std::move(verdicts));
}

QImage PictureOfRow(QtRomList& list, const GameFacts& facts) {
    list.SetFacts(facts);
    list.selectionModel()->clear();
    return list.viewport()->grab().toImage().copy(list.visualRect(list.model()->index(0, 0)));
}

// The mark stands before the file name and the details after the full name, under every style,
// and neither makes the row taller than a row of the plain list.
TEST_F(RowStyleTest, TheMarkAndTheDetailsAreDrawnUnderEveryInstalledStyle) {
    WriteFile(Scratch("roms/pacman.zip"), "");
    for (const QString& style : QStyleFactory::keys()) {
        SCOPED_TRACE(style.toStdString());
        ASSERT_NE(QApplication::setStyle(style), nullptr);
        QtRomList list;
        list.resize(700, 120);
        list.show();
        ASSERT_TRUE(list.DirList(Scratch("roms").toStdString()));
        const QImage plain = PictureOfRow(list, GameFacts());
        const QImage unchecked = PictureOfRow(list, PacmanFacts(false, false));
        const QImage marked = PictureOfRow(list, PacmanFacts(true, false));
        const QImage detailed = PictureOfRow(list, PacmanFacts(true, true));
        ASSERT_EQ(unchecked.size(), plain.size());
        ASSERT_EQ(detailed.size(), plain.size());
        const int height = plain.height();
        const QRect mark(0, 0, height, height);
        EXPECT_GE(LargestDifference(marked, unchecked, mark), 60);
        // Right of the file name and the full name: "1980 · Namco · clone of puckman".
        QRect details = detailed.rect();
        details.setLeft(height + list.fontMetrics().horizontalAdvance(
                                     QStringLiteral("pacman.zip   Pac-Man (Midway)  ")));
        EXPECT_GE(LargestDifference(detailed, marked, details), 40);
    }
}

}  // namespace
}  // namespace velmora::qt::testing
