// Folders, files and the modal window driver.
#include "qt_test_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include "app/velmora_app.h"
#include "platform/qt/qt_rom_list.h"
#include "platform/qt/qt_services.h"

namespace velmora::qt::testing {

// The body runs after every QTemporaryDir member has been created, so each exported XDG variable
// names a folder that already exists. Code in this process that resolves XDG locations then finds
// only this test's folders. A test must create the fixture before it starts the program.
QtFixture::QtFixture() {
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", m_systemConfig.path().toLocal8Bit());
    qputenv("XDG_CACHE_HOME", m_cache.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
}

// The user file and the machine-wide file share one relative name. They differ only in the folder,
// which the constructor exported as XDG_CONFIG_HOME or XDG_CONFIG_DIRS.
QString QtFixture::UserConfigFile() const {
    return m_config.filePath(QStringLiteral("Tarnwick/Velmora.conf"));
}

QString QtFixture::SystemConfigFile() const {
    return m_systemConfig.filePath(QStringLiteral("Tarnwick/Velmora.conf"));
}

// Missing parent folders are made first. A failed open's ASSERT returns from this helper only, so
// the calling test goes on but is marked failed.
void WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

void MakeExecutable(const QString& path, const QByteArray& script) {
    WriteFile(path, script);
    // setPermissions replaces every bit, so the file ends up readable, writable and executable by
    // its owner alone.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString MakeRomFolder(const QString& path) {
    for (const char* name : {"pacman.zip", "galaga.zip", "readme.txt"}) {
        WriteFile(path + QLatin1Char('/') + QLatin1String(name), "rom");
    }
    QDir().mkpath(path + QStringLiteral("/samples"));
    return path;
}

// For example, {"RomPath=/roms", "MameOptions=-window"} gives
// "[General]\nRomPath=/roms\nMameOptions=-window\n". An empty list gives "[General]\n\n".
void WriteSettings(const QString& file, const QStringList& lines) {
    WriteFile(file,
              (QStringLiteral("[General]\n") + lines.join(QLatin1Char('\n')) + QLatin1Char('\n'))
                  .toLocal8Bit());
}

ModalScript::ModalScript() {
    // The timer fires only while an event loop runs, such as the program's own loop or a modal
    // dialog's loop.
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
}

ModalScript& ModalScript::Then(const QString& title, Step step) {
    m_steps.emplace_back(title, std::move(step));
    return *this;
}

// A step is taken only when the active modal window is visible and its title or class name equals
// the front step's key. Otherwise the step waits for the next tick. m_busy stops a second step
// from starting while the posted one is still running.
void ModalScript::Poll() {
    if (m_busy || m_steps.empty()) {
        return;
    }
    QWidget* window = QApplication::activeModalWidget();
    const QString& wanted = m_steps.front().first;
    if (window == nullptr || !window->isVisible() ||
        (window->windowTitle() != wanted && window->metaObject()->className() != wanted)) {
        return;
    }
    // The step runs from a posted event rather than inside this timer's own callback: a
    // launch inside a step processes events, and a timer nested in itself stops firing.
    m_busy = true;
    Step step = std::move(m_steps.front().second);
    m_steps.pop_front();
    // If the window is destroyed before the posted action runs, the QPointer turns null: the step
    // is skipped and m_busy is still reset.
    QPointer<QWidget> target(window);
    Later([this, step = std::move(step), target] {
        if (target) {
            step(target);
        }
        m_busy = false;
    });
}

void ModalScript::RunProgram() {
    QtServices services;
    CVelmoraApp app(services.App());
    // The timer starts before InitInstance so that steps can fire inside the loops it runs, and it
    // stops once the program returns.
    m_timer.start();
    EXPECT_FALSE(app.InitInstance());
    m_timer.stop();
    // gtest builds this message only on failure, so front() is read only when steps remain.
    EXPECT_TRUE(Done()) << m_steps.size() << " steps never ran, first for "
                        << m_steps.front().first.toStdString();
}

MessageRecorder::MessageRecorder() {
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // Only message boxes are answered. Any other modal window is left for a ModalScript step.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts << box->text();
            box->done(QMessageBox::Ok);
        }
    });
    m_timer.start();
}

void DoubleClickRow(QtRomList* list, int row) {
    // visualRect is in viewport coordinates, which is why the click goes to the viewport and not
    // to the list.
    const QRect item = list->visualRect(list->model()->index(row, 0));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
}

void Later(std::function<void()> action) {
    // A zero-interval single shot on qApp runs once control returns to an event loop, after the
    // current handler has finished.
    QTimer::singleShot(0, qApp, std::move(action));
}

void TriggerLater(QWidget* window, const char* actionName) {
    // The action is looked up now, so a missing name fails the test at this call rather than
    // inside the event loop.
    QAction* action = Find<QAction>(window, actionName);
    Later([action] { action->trigger(); });
}

void Press(QWidget* target, int key) {
    QTest::keyClick(target, static_cast<Qt::Key>(key));
}

QString MessageBoxTitle() {
    // The running executable's name without its path or final suffix: for example,
    // /build/velmora_qt_tests gives velmora_qt_tests.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

}  // namespace velmora::qt::testing
