// The real velmora program started where there is no display to show its window on.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

// What one run left behind: how it ended, its exit code, and all it wrote to standard output and
// standard error.
struct Result {
    QProcess::ExitStatus status;
    int code;
    QByteArray out;
    QByteArray err;
};

// Runs the VELMORA_PROGRAM macro's path with no arguments and standard input from the null device,
// so the program cannot wait on input. It allows 60 seconds before the test fails.
Result RunProgram(const QProcessEnvironment& environment) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setStandardInputFile(QProcess::nullDevice());
    program.start(QStringLiteral(VELMORA_PROGRAM), {});
    EXPECT_TRUE(program.waitForFinished(60000)) << "the program did not end by itself";
    return {program.exitStatus(), program.exitCode(), program.readAllStandardOutput(),
            program.readAllStandardError()};
}

// An empty variable names no display either.
TEST(NoDisplayTest, ProgramSaysSoInOneLineAndExitsWithStatusOne) {
    // Each case starts from the system environment with all three display variables removed. It
    // then sets at most one of them to the empty string; "unset" has a null value and sets none.
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"unset", nullptr}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QLatin1String(name));
        }
        if (each.value != nullptr) {
            environment.insert(QLatin1String(each.name), QLatin1String(each.value));
        }
        const Result result = RunProgram(environment);
        EXPECT_EQ(result.status, QProcess::NormalExit);
        EXPECT_EQ(result.code, 1);
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        // One newline, and that at the end: a single line on standard error, with standard output
        // left empty.
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.endsWith('\n'));
        EXPECT_TRUE(result.err.contains("no display")) << result.err.toStdString();
        EXPECT_TRUE(result.err.contains("xvfb-run -a velmora")) << result.err.toStdString();
    }
}

}  // namespace
