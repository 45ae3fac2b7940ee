// The Linux main window grows: its least and first size is the template's, the list takes most
// of the extra height, and its place is kept in a section of the settings file of its own.
#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QSplitter>

#include "platform/qt/dialog_units.h"
#include "platform/qt/qt_output_pane.h"
#include "platform/qt/qt_rom_list.h"
#include "qt_test_support.h"

namespace velmora::qt::testing {
namespace {

class MainWindowPlaceTest : public QtFixture {
protected:
    MainWindowPlaceTest() {
        WriteSettings(UserConfigFile(),
                      {"RomPath=" + MakeRomFolder(Scratch("roms")), "MamePath=", "MameOptions="});
    }
    void KeepSection(const QStringList& lines) {
        QFile file(UserConfigFile());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(("\n[MainWindow]\n" + lines.join('\n') + '\n').toUtf8());
    }
    QString Kept(const QString& key) {
        return QSettings(UserConfigFile(), QSettings::IniFormat)
            .value("MainWindow/" + key)
            .toString();
    }
};

QRect InClient(QWidget* window, const char* control) {
    QWidget* widget = Find<QWidget>(window, control);
    QWidget* client = Find<QWidget>(window, "client");
    return QRect(widget->mapTo(client, QPoint(0, 0)), widget->size());
}

// Where the window is, frame included, and the screen it should be on.
bool WhollyOnAScreen(QWidget* window) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(window->frameGeometry())) {
            return true;
        }
    }
    return false;
}

TEST_F(MainWindowPlaceTest, TheTemplatesSizeIsTheFirstAndLeastAndTheListTakesMostOfTheGrowth) {
    ModalScript script;
    script.Then(kMainTitle, [](QWidget* window) {
        const DialogUnits units(window->font());
        EXPECT_EQ(window->size(), window->minimumSize());
        EXPECT_EQ(Find<QWidget>(window, "client")->size(), units.Size(368, 246));
        // At that size every control stands where the template has it.
        EXPECT_EQ(InClient(window, "IDC_ROMLIST"), units.Rect(7, 16, 354, 113));
        EXPECT_EQ(InClient(window, "IDC_OUTPUT"), units.Rect(7, 143, 354, 98));
        EXPECT_TRUE(WhollyOnAScreen(window));
        const QRect screen = window->screen()->availableGeometry();
        EXPECT_NEAR(window->frameGeometry().center().x(), screen.center().x(), 3);
        EXPECT_NEAR(window->frameGeometry().center().y(), screen.center().y(), 20);

        const QSize least = window->size();
        window->resize(least - QSize(50, 50));
        EXPECT_EQ(window->size(), least);
        window->resize(least + QSize(40, 20));
        QApplication::processEvents();
        const QRect list = InClient(window, "IDC_ROMLIST");
        const QRect pane = InClient(window, "IDC_OUTPUT");
        EXPECT_EQ(list.size(), units.Rect(7, 16, 354, 113).size() + QSize(40, 15));
        EXPECT_EQ(pane.size(), units.Rect(7, 143, 354, 98).size() + QSize(40, 5));
        window->close();
    });
    script.RunProgram();
}

QList<int> Split(QWidget* window) {
    return Find<QSplitter>(window, "split")->sizes();
}

// What a run leaves in the settings file is where the next one opens: size, place, split, and
// whether it was maximised, the normal place being kept beneath.
TEST_F(MainWindowPlaceTest, TheNextRunOpensWhereTheLastOneClosed) {
    for (const bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximised" : "normal");
        QSize size;
        QPoint place;
        QList<int> split;
        ModalScript first;
        first.Then(kMainTitle, [&](QWidget* window) {
            // Small enough to fit the screen at either scale the tests run at.
            window->resize(window->minimumSize() + QSize(40, 16));
            window->move(15, 5);
            QApplication::processEvents();
            Find<QSplitter>(window, "split")->setSizes({150, 300});
            size = window->size();
            place = window->frameGeometry().topLeft();
            const QList<int> normal = Split(window);
            if (maximized) {
                window->showMaximized();
                QApplication::processEvents();
            }
            split = Split(window);
            if (maximized) {  // the list takes most of the extra height
                EXPECT_GT(split[0] - normal[0], split[1] - normal[1]);
            }
            window->close();
        });
        first.RunProgram();
        EXPECT_EQ(Kept("Maximized"), maximized ? "true" : "false");
        EXPECT_EQ(Kept("Size"), QString("%1 %2").arg(size.width()).arg(size.height()));
        ModalScript second;
        second.Then(kMainTitle, [&](QWidget* window) {
            EXPECT_EQ(window->isMaximized(), maximized);
            EXPECT_EQ(Split(window), split);
            if (maximized) {
                window->showNormal();
                QApplication::processEvents();
            }
            EXPECT_EQ(window->size(), size);
            EXPECT_EQ(window->frameGeometry().topLeft(), place);
            window->close();
        });
        second.RunProgram();
    }
}

// A place on a screen that is gone, across a screen's edge or larger than the screen is not
// taken: the window is centred, at the kept size when that fits, else at the template's. Values
// that do not read as a place are left alone.
TEST_F(MainWindowPlaceTest, APlaceThatDoesNotFitAScreenNowIsCentred) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QString large = QString("%1 %2").arg(screen.width() + 10).arg(screen.height());
    const struct {
        const char* name;
        QStringList kept;
        bool keepsSize;
    } cases[] = {
        {"on a screen that is gone", {"Frame=5000 40 660 470", "Size=660 470"}, true},
        {"across the screen's edge",
         {QString("Frame=%1 10 660 470").arg(screen.right() - 100), "Size=660 470"},
         true},
        {"larger than the screen", {"Frame=0 0 " + large, "Size=" + large}, false},
        {"values that are no place", {"Frame=here", "Size=660,470"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(UserConfigFile(),
                      {"RomPath=" + Scratch("roms"), "MamePath=", "MameOptions="});
        KeepSection(c.kept);
        ModalScript script;
        script.Then(kMainTitle, [&](QWidget* window) {
            EXPECT_TRUE(WhollyOnAScreen(window));
            EXPECT_NEAR(window->frameGeometry().center().x(), screen.center().x(), 3);
            EXPECT_EQ(window->size(), c.keepsSize ? QSize(660, 470) : window->minimumSize());
            window->close();
        });
        script.RunProgram();
    }
}

}  // namespace
}  // namespace velmora::qt::testing
