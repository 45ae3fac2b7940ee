// The settings key on a real INI file: what goes in comes back, byte for byte.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include "platform/qt/qt_services.h"
#include "qt_test_support.h"

namespace velmora::qt::testing {
namespace {

// The tests below expect this location to resolve to Tarnwick/Velmora.conf under the fixture's
// config folders, as UserConfigFile and SystemConfigFile spell it.
const SettingsLocation kLocation = LocationOfKeyPath("Software\\Tarnwick\\Velmora");
// The order here fixes the index of each result: 0 is RomPath, 1 is MamePath, 2 is MameOptions.
const std::vector<std::string> kNames = {"RomPath", "MamePath", "MameOptions"};

using SettingsTest = QtFixture;

std::vector<std::optional<std::string>> ReadBack() {
    // A fresh store is made on each call, so the values come from the file on disk and not from
    // any state the writer kept.
    IniFileSettingsStore registry(StandardSettingsDirectories());
    std::unique_ptr<SettingsHandle> key = registry.OpenForReading(kLocation);
    if (!key) {
        ADD_FAILURE() << "the key cannot be opened";
        return {};
    }
    // One optional is returned per name, and it is nullopt when the file lacks that name (see
    // AMissingValueIsMissingAndTheOthersStillRead).
    auto values = key->QueryValues(kNames);
    EXPECT_TRUE(key->Close());
    return values;
}

TEST_F(SettingsTest, ValuesRoundTripExactly) {
    // Each value is stored behind a prefix, alone, and before a trailing comma. This checks it at
    // the end, the start and the middle of a stored text, and the trailing comma checks that a
    // value is never split as a list.
    const std::string values[] = {
        "",
        "-cheat 100% %s %d %1 %%",
        "-a,-b",
        "a, b ,c",
        "\"quoted\" and 'single'",
        "semi;colon = equals # hash",
        "C:\\MAME\\roms\\",
        "  leading and trailing spaces  ",
        "@ByteArray(not really)",
        "[General]",
        "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac",
        "tab\there",
        // Bytes that are not UTF-8, control characters and escapes spelled out by hand.
        "/dir/r\xff",
        "\xff\xfe \xc3 \xe2\x82 \xed\xa0\x80",
        "\xff"
        "abc \x01"
        "f \x7f\x1b",
        "line\nbreak\r\n",
        "\\xff \\n \\\\",
        "@@twice",
        "\"",
        " \"a\" ",
    };
    // Every round opens a new store and handle and rewrites the file the previous round left.
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        IniFileSettingsStore registry(StandardSettingsDirectories());
        std::unique_ptr<SettingsHandle> key = registry.CreateForWriting(kLocation);
        ASSERT_NE(key, nullptr);
        EXPECT_TRUE(key->SetValue("RomPath", "/roms/" + value));
        EXPECT_TRUE(key->SetValue("MamePath", value));
        EXPECT_TRUE(key->SetValue("MameOptions", value + ","));
        EXPECT_TRUE(key->Close());
        const auto read = ReadBack();
        ASSERT_EQ(read.size(), 3u);
        EXPECT_EQ(read[0], "/roms/" + value);
        EXPECT_EQ(read[1], value);
        EXPECT_EQ(read[2], value + ",");
    }
    // The file must begin with the [General] header, so the values sit in that section at the top.
    QFile file(UserConfigFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("[General]\n"));
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives empty bytes, so a comparison against it fails with an
    // empty actual value.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// All three values go through one handle. Close is checked because it is where a failed write is
// reported (see AFailedWriteIsReportedAndTheOldFileStays).
void Save(const std::string& romPath, const std::string& mamePath, const std::string& options) {
    IniFileSettingsStore registry(StandardSettingsDirectories());
    std::unique_ptr<SettingsHandle> key = registry.CreateForWriting(kLocation);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->SetValue("RomPath", romPath));
    EXPECT_TRUE(key->SetValue("MamePath", mamePath));
    EXPECT_TRUE(key->SetValue("MameOptions", options));
    EXPECT_TRUE(key->Close());
}

TEST_F(SettingsTest, OrdinaryTextStaysPlainInTheFile) {
    Save("/home/u/Spiele/caf\xc3\xa9 \xe6\x97\xa5", "/usr/games/mame", "-video none -window");
    // These are exact bytes: the UTF-8 text is written raw, spaces and dashes stay unquoted, and
    // the keys appear in the order they were set.
    EXPECT_EQ(FileBytes(UserConfigFile()),
              "[General]\n"
              "RomPath=/home/u/Spiele/caf\xc3\xa9 \xe6\x97\xa5\n"
              "MamePath=/usr/games/mame\n"
              "MameOptions=-video none -window\n");
}

// A value edited by hand is the text it shows: commas, semicolons, quotes and backslashes that
// a writer would have escaped or quoted are the user's own characters.
TEST_F(SettingsTest, HandWrittenValuesReadAsTheyShow) {
    // Each case is one hand-written line and the MameOptions value it must read as. Spaces around
    // the key and the value are trimmed, as "  MameOptions  =  -window" gives "-window", while
    // quotes, commas and backslashes stay.
    const struct {
        const char* line;
        const char* value;
    } cases[] = {
        {"MameOptions=-a 1, -b 2 ,-c", "-a 1, -b 2 ,-c"},
        {"MameOptions=-a ; -b", "-a ; -b"},
        {"MameOptions=-a,-b", "-a,-b"},
        {"MameOptions=-x=1", "-x=1"},
        {"MameOptions=-state \"my slot\" -window", "-state \"my slot\" -window"},
        {"MameOptions=\"a\" \"b\"", "\"a\" \"b\""},
        {"MameOptions=C:\\MAME\\roms", "C:\\MAME\\roms"},
        {"MameOptions=a\\", "a\\"},
        {"MameOptions=  -window  ", "-window"},
        {"MameOptions=@ByteArray(x)", "@ByteArray(x)"},
        {"MameOptions=/dir/r\xff", "/dir/r\xff"},
        {"MameOptions=", ""},
        {"  MameOptions  =  -window", "-window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case replaces the whole file, so no case sees another's line.
        WriteFile(UserConfigFile(), QByteArray("[General]\n") + c.line + "\n");
        EXPECT_EQ(ReadBack()[2], c.value);
    }
}

// Files the program wrote while it kept its settings through QSettings read the same.
TEST_F(SettingsTest, ValuesQSettingsWroteStillReadBack) {
    const std::string values[] = {
        "-a,-b",
        "a, b ,c",
        "-a ; -b",
        "\"quoted\" and 'single'",
        "semi;colon = equals # hash",
        "C:\\MAME\\roms\\",
        "  leading and trailing spaces  ",
        "@ByteArray(not really)",
        "@",
        "caf\xc3\xa9 \xe6\x97\xa5",
        "tab\there",
        "line\nbreak",
        "\x01"
        "abc",
        "-cheat 100% %s",
        "",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        // The file is removed so that each round starts from nothing. The inner block ends the
        // QSettings object so the file is written before ReadBack runs.
        QFile::remove(UserConfigFile());
        {
            QSettings settings(UserConfigFile(), QSettings::IniFormat);
            settings.setValue("RomPath", QString::fromStdString(value));
            settings.setValue("MameOptions", QString::fromStdString(value));
        }
        // MamePath is never set here, so only indexes 0 and 2 are compared.
        const auto read = ReadBack();
        ASSERT_EQ(read.size(), 3u);
        EXPECT_EQ(read[0], value);
        EXPECT_EQ(read[2], value);
    }
}

// Only the three values belong to the program; whatever else the file holds is left as it is.
TEST_F(SettingsTest, SavingKeepsEveryPartOfTheFileThatIsNotTheProgramsOwn) {
    // Each case pairs a file before Save("/r", "/m", "-o") with its exact bytes after. In the
    // first case, the two existing values change where they stand, Other=1 stays, and the missing
    // MamePath is added after the section's last key, before the blank line.
    const struct {
        const char* name;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"values replaced where they stand",
         "; mine\n[General]\nMameOptions=-old\nOther=1\nRomPath=/old\n\n[Other]\njunk\nk=v\n",
         "; mine\n[General]\nMameOptions=-o\nOther=1\nRomPath=/r\nMamePath=/m\n\n[Other]\njunk\n"
         "k=v\n"},
        {"a section of their own before the others", "[Other]\njunk\n",
         "[General]\nRomPath=/r\nMamePath=/m\nMameOptions=-o\n\n[Other]\njunk\n"},
        {"after a comment at the top", "# mine\n[Other]\njunk",
         "# mine\n\n[General]\nRomPath=/r\nMamePath=/m\nMameOptions=-o\n\n[Other]\njunk"},
        {"beside keys written before any section", "RomPath=/old\n[Other]\nx=1\n",
         "RomPath=/r\nMamePath=/m\nMameOptions=-o\n[Other]\nx=1\n"},
        {"a later duplicate goes, since it would win",
         "[general]\nRomPath=/a\nRomPath=/b\n[Other]\nRomPath=/c\n",
         "[general]\nRomPath=/r\nMamePath=/m\nMameOptions=-o\n[Other]\nRomPath=/c\n"},
        {"carriage returns and a byte order mark",
         "\xef\xbb\xbf[General]\r\nRomPath=/old\r\n[Other]\r\njunk\r\n",
         "\xef\xbb\xbf[General]\r\nRomPath=/r\r\nMamePath=/m\r\nMameOptions=-o\r\n[Other]\r\n"
         "junk\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites the whole file, then the bytes and the read-back values are both
        // checked.
        WriteFile(UserConfigFile(), c.before);
        Save("/r", "/m", "-o");
        EXPECT_EQ(FileBytes(UserConfigFile()), c.after);
        const auto read = ReadBack();
        EXPECT_EQ(read, (std::vector<std::optional<std::string>>{"/r", "/m", "-o"}));
    }
}

TEST_F(SettingsTest, ALinkedFileStaysLinkedAndKeepsItsMode) {
    const QString real = Scratch("dotfiles/Velmora.conf");
    WriteFile(real, "[Other]\nx=1\n");
    // The target gets mode 0640, so a save that replaced the file with a fresh one could show a
    // different mode.
    QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions mode = QFile::permissions(real);
    QDir().mkpath(QFileInfo(UserConfigFile()).path());
    // The config path becomes a symbolic link to a file outside the config folder.
    ASSERT_TRUE(QFile::link(real, UserConfigFile()));
    Save("/r", "/m", "");
    EXPECT_EQ(QFileInfo(UserConfigFile()).symLinkTarget(), real);
    // endsWith is used because the new [General] section goes before the existing [Other] one.
    EXPECT_TRUE(FileBytes(real).endsWith("[Other]\nx=1\n"));
    EXPECT_EQ(QFile::permissions(real), mode);
}

TEST_F(SettingsTest, AMissingValueIsMissingAndTheOthersStillRead) {
    WriteSettings(UserConfigFile(), {"RomPath=/roms", "MameOptions=-window"});
    const auto read = ReadBack();
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0], "/roms");
    // The absent MamePath reads as nullopt while its neighbours still read.
    EXPECT_EQ(read[1], std::nullopt);
    EXPECT_EQ(read[2], "-window");
}

TEST_F(SettingsTest, AHandWrittenListKeepsItsCommas) {
    WriteSettings(UserConfigFile(), {"RomPath=/roms", "MamePath=/mame", "MameOptions=-a,-b"});
    EXPECT_EQ(ReadBack()[2], "-a,-b");
}

// The fixture's folders start empty, which is why the first check can expect no file at all.
TEST_F(SettingsTest, WhichFileIsOpened) {
    IniFileSettingsStore registry(StandardSettingsDirectories());
    EXPECT_EQ(registry.OpenForReading(kLocation), nullptr) << "no file at all";

    WriteSettings(SystemConfigFile(), {"RomPath=/machine"});
    // With only the machine-wide file present, it is the one read.
    EXPECT_EQ(ReadBack()[0], "/machine") << "the machine-wide file when the user has none";

    WriteSettings(UserConfigFile(), {"RomPath=/user"});
    // Once the user's file exists, it wins over the machine-wide one.
    EXPECT_EQ(ReadBack()[0], "/user") << "the user's file first";
}

TEST_F(SettingsTest, WritingFailsWhereTheFileCannotBeCreated) {
    // A regular file named Tarnwick stands where the folder must go, so the folder cannot be made
    // and CreateForWriting gives null instead of a handle.
    WriteFile(m_config.filePath("Tarnwick"), "not a folder");
    IniFileSettingsStore registry(StandardSettingsDirectories());
    EXPECT_EQ(registry.CreateForWriting(kLocation), nullptr);
}

// A folder that takes no new file: even root cannot rename one into an immutable folder.
TEST_F(SettingsTest, AFailedWriteIsReportedAndTheOldFileStays) {
    WriteSettings(UserConfigFile(), {"RomPath=/old"});
    const QByteArray before = FileBytes(UserConfigFile());
    const QString folder = QFileInfo(UserConfigFile()).path();
    // Setting the immutable flag needs chattr and privilege, so the test is skipped where it
    // fails.
    if (QProcess::execute("chattr", {"+i", folder}) != 0) {
        GTEST_SKIP() << "needs chattr and the right to make a folder immutable";
    }
    IniFileSettingsStore registry(StandardSettingsDirectories());
    std::unique_ptr<SettingsHandle> key = registry.CreateForWriting(kLocation);
    ASSERT_NE(key, nullptr);
    key->SetValue("RomPath", "/new");
    // The handle is still created and takes the value; the failure surfaces only at Close.
    const bool closed = key->Close();
    // The flag is cleared before any expectation, so a failed check never leaves a folder that the
    // temporary directory cannot remove.
    QProcess::execute("chattr", {"-i", folder});
    EXPECT_FALSE(closed);
    EXPECT_EQ(FileBytes(UserConfigFile()), before);
    // Only Velmora.conf remains, so no temporary file was left beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"Velmora.conf"});
}

// What the window keeps goes into sections of its own, as one change, beside the three values.
TEST_F(SettingsTest, SectionsOfTheirOwnKeepEveryOtherLineAndAnyBytes) {
    // The file uses CRLF line endings and has no newline after its last line.
    const QByteArray before =
        "; mine\r\n[General]\r\nRomPath=/r\r\n[Window]\r\nSplit=1\r\nOld=x\r\n\r\n[Other]\r\njunk";
    WriteFile(UserConfigFile(), before);
    // The length is given because the value holds a NUL at index 4, where a plain literal would
    // end the string.
    const std::string geometry("\x01\xd9\xd0\xcb\0\x03\n\r\"=;,", 12);
    IniFileSettingsStore store(StandardSettingsDirectories());
    EXPECT_TRUE(store.WriteSection("Window", {{"Geometry", geometry}, {"Split", "2"}}));
    // Split changes in place, Old stays, and Geometry is added after the section's last key,
    // before the blank line. The CRLF endings are kept. Control bytes, NUL, CR, LF and the quote
    // are escaped inside quotes, while =, ; and , are written as they are.
    EXPECT_EQ(FileBytes(UserConfigFile()),
              "; mine\r\n[General]\r\nRomPath=/r\r\n[Window]\r\nSplit=2\r\nOld=x\r\n"
              "Geometry=\"\\x1\\xd9\\xd0\\xcb\\0\\x3\\n\\r\\\"=;,\"\r\n\r\n[Other]\r\njunk");
    EXPECT_EQ(store.ReadSection("Window"),
              (SectionValues{{"Geometry", geometry}, {"Old", "x"}, {"Split", "2"}}));
    EXPECT_EQ(ReadBack()[0], "/r");
    // A section the file lacks reads as empty rather than failing.
    EXPECT_TRUE(store.ReadSection("Missing").empty());

    // A section QSettings reads as it does the rest of the file.
    QSettings peer(UserConfigFile(), QSettings::IniFormat);
    EXPECT_EQ(peer.value("Window/Split").toString(), "2");
    // The line junk has no '=', so QSettings gives no value for Other/junk.
    EXPECT_EQ(peer.value("Other/junk"), QVariant());
}

TEST_F(SettingsTest, ASectionThatCannotBeNamedSafelyIsNotWritten) {
    WriteSettings(UserConfigFile(), {"RomPath=/r"});
    const QByteArray before = FileBytes(UserConfigFile());
    IniFileSettingsStore store(StandardSettingsDirectories());
    // General is refused in any letter case, a name with a space is refused, and one bad key
    // refuses the whole write. The file's bytes must therefore not change at all.
    EXPECT_FALSE(store.WriteSection("General", {{"RomPath", "/x"}}));
    EXPECT_FALSE(store.WriteSection("general", {{"RomPath", "/x"}}));
    EXPECT_FALSE(store.WriteSection("My Window", {{"k", "v"}}));
    EXPECT_FALSE(store.WriteSection("Window", {{"k", "v"}, {"a=b", "v"}}));
    EXPECT_EQ(FileBytes(UserConfigFile()), before);
    // The three values cannot be read as a section either.
    EXPECT_TRUE(store.ReadSection("General").empty());
}

// A section the window wrote into a file of the user's own does not hide the machine-wide
// paths, nor does it make a first start look like a later one.
TEST_F(SettingsTest, AUserFileWithOnlyASectionOfItsOwnHoldsNoPaths) {
    // Writing a section creates the user's file, yet OpenForReading gives null because that file
    // holds none of the three values.
    IniFileSettingsStore store(StandardSettingsDirectories());
    ASSERT_TRUE(store.WriteSection("Window", {{"Split", "1"}}));
    EXPECT_EQ(store.OpenForReading(kLocation), nullptr);

    WriteSettings(SystemConfigFile(), {"RomPath=/machine"});
    // A [View] section is added to the machine-wide file after its [General] values.
    WriteFile(SystemConfigFile(), FileBytes(SystemConfigFile()) + "[View]\nHideClones=1\n");
    // RomPath comes from the machine-wide file, Window from the user's file and View from the
    // machine-wide one.
    EXPECT_EQ(ReadBack()[0], "/machine");
    EXPECT_EQ(store.ReadSection("Window"), (SectionValues{{"Split", "1"}}));
    EXPECT_EQ(store.ReadSection("View"), (SectionValues{{"HideClones", "1"}}));

    // Once the user's file holds paths it is the one read, and its Window section survives the
    // save.
    Save("/user", "/m", "");
    EXPECT_EQ(ReadBack()[0], "/user");
    EXPECT_EQ(store.ReadSection("Window"), (SectionValues{{"Split", "1"}}));
}

}  // namespace
}  // namespace velmora::qt::testing
