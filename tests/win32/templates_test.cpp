// The dialog templates and the menu compiled into velmora.exe match the layout table that the
// Qt windows are built from, control by control.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "res/dialog_layout.h"
#include "res/resource.h"
#include "win32_test_support.h"

namespace velmora::testing {
namespace {

// What a template says about one control or about the dialog itself.
struct TemplateItem {
    // Both style words are kept exactly as read, so each comparison checks every bit.
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    // Position and size are the template's dialog units, read as signed 16-bit values.
    int x = 0, y = 0, width = 0, height = 0;
    // Read as signed, so a stored 0xFFFF (or 0xFFFFFFFF in the extended form) comes out as -1.
    int id = 0;
    std::string className;  // for a predefined class, its name
    std::string text;       // a text; for a resource ordinal, "#<ordinal>"
};

// One template as Parse decodes it: the header's fields in dialog, then each control in template
// order.
struct ParsedTemplate {
    // True for the extended form, whose header starts with a version word and the 0xFFFF
    // signature.
    bool extended = false;
    TemplateItem dialog;  // its text is the caption
    // Empty when the template names no menu; otherwise its name or "#<ordinal>".
    std::string menu;
    // Filled only when the dialog style has DS_SETFONT; otherwise the name stays empty and
    // pointSize zero.
    std::string fontName;
    int pointSize = 0;
    std::vector<TemplateItem> controls;
};

// Reads a template's little-endian fields one after another.
class Reader {
public:
    // Reads from data in place, so the buffer must outlive the reader.
    Reader(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint16_t Word() {
        std::uint16_t value = 0;
        // Past the end Take copies nothing, so the value stays zero.
        Take(&value, sizeof value);
        return value;
    }
    std::uint32_t Dword() {
        std::uint32_t value = 0;
        Take(&value, sizeof value);
        return value;
    }
    // Reinterprets the word's bits, so 0xFFF6 becomes -10 for a coordinate left of or above the
    // origin.
    std::int16_t Short() { return static_cast<std::int16_t>(Word()); }
    std::uint8_t Byte() {
        std::uint8_t value = 0;
        Take(&value, sizeof value);
        return value;
    }
    // A zero-terminated UTF-16 text; the templates' texts are ASCII.
    std::string Text() {
        std::string text;
        // The loop ends at a zero word, and once past the end every word reads as zero, so
        // truncated data also ends it.
        for (std::uint16_t c = Word(); c != 0; c = Word()) {
            // Anything outside ASCII becomes '?', so such a text cannot match the table by
            // accident.
            text += c < 0x80 ? static_cast<char>(c) : '?';
        }
        return text;
    }
    // A text, or 0xFFFF and an ordinal.
    std::string TextOrOrdinal() {
        // Peek does not advance, so a plain text is still read from its first character.
        if (Peek() == 0xFFFF) {
            Word();
            // For example the words 0xFFFF and 0x0082 give "#130".
            return "#" + std::to_string(Word());
        }
        return Text();
    }
    // Rounds up to a multiple of four counted from the start of data: 22 becomes 24, 24 stays 24.
    void AlignToDword() { m_position = (m_position + 3) & ~std::size_t{3}; }
    // A position equal to the size means every field was read exactly; only reading past the end
    // counts.
    bool Overrun() const { return m_position > m_size; }

private:
    std::uint16_t Peek() const {
        std::uint16_t value = 0;
        if (m_position + sizeof value <= m_size) {
            std::memcpy(&value, m_data + m_position, sizeof value);
        }
        return value;
    }
    void Take(void* out, std::size_t size) {
        if (m_position + size <= m_size) {
            std::memcpy(out, m_data + m_position, size);
        }
        // The position advances even when the bytes are missing, which is how Overrun notices a
        // short template afterwards.
        m_position += size;
    }

    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_position = 0;
};

// Predefined classes come as an ordinal or as a name in any case.
std::string ClassName(const std::string& classOrOrdinal) {
    // The ordinals are in the form TextOrOrdinal writes them, each paired with the canonical name
    // ClassNameOf uses.
    const std::pair<const char*, const char*> known[] = {
        {"#128", "Button"}, {"#129", "Edit"}, {"#130", "Static"}, {"#131", "ListBox"}};
    for (const auto& [ordinal, name] : known) {
        if (classOrOrdinal == ordinal || ::lstrcmpiA(classOrOrdinal.c_str(), name) == 0) {
            return name;
        }
    }
    // An unknown class passes through unchanged, so a mismatch shows the template's own class.
    return classOrOrdinal;
}

ParsedTemplate Parse(const unsigned char* data, std::size_t size) {
    Reader reader(data, size);
    ParsedTemplate parsed;
    TemplateItem& dialog = parsed.dialog;
    std::uint16_t count = 0;
    // Checked on the raw bytes because the reader has not started; the standard form begins with
    // its style dword instead.
    if (size >= 4 && data[2] == 0xFF && data[3] == 0xFF) {  // version 1, signature 0xFFFF
        parsed.extended = true;
        reader.Word();
        reader.Word();
        reader.Dword();  // help id
        // In the extended header the extended style precedes the style, the reverse of the
        // standard order.
        dialog.exStyle = reader.Dword();
        dialog.style = reader.Dword();
    } else {
        dialog.style = reader.Dword();
        dialog.exStyle = reader.Dword();
    }
    // The number of control items that follow the header.
    count = reader.Word();
    dialog.x = reader.Short();
    dialog.y = reader.Short();
    dialog.width = reader.Short();
    dialog.height = reader.Short();
    parsed.menu = reader.TextOrOrdinal();
    dialog.className = reader.TextOrOrdinal();
    dialog.text = reader.Text();
    // The font block exists only with DS_SETFONT; the extended form puts weight, italic and
    // character set between the point size and the name.
    if (dialog.style & DS_SETFONT) {
        parsed.pointSize = reader.Word();
        if (parsed.extended) {
            reader.Word();  // weight
            reader.Byte();  // italic
            reader.Byte();  // character set
        }
        parsed.fontName = reader.Text();
    }
    // Stops once the data has run out, so a bad count cannot keep producing all-zero controls.
    for (std::uint16_t i = 0; i < count && !reader.Overrun(); ++i) {
        // Every control item starts on a four-byte boundary.
        reader.AlignToDword();
        TemplateItem item;
        if (parsed.extended) {
            reader.Dword();  // help id
            item.exStyle = reader.Dword();
            item.style = reader.Dword();
        } else {
            item.style = reader.Dword();
            item.exStyle = reader.Dword();
        }
        item.x = reader.Short();
        item.y = reader.Short();
        item.width = reader.Short();
        item.height = reader.Short();
        // Extended ids are a dword, standard ids a word; both are read as signed.
        item.id = parsed.extended ? static_cast<std::int32_t>(reader.Dword()) : reader.Short();
        item.className = ClassName(reader.TextOrOrdinal());
        item.text = reader.TextOrOrdinal();
        // The creation data after the texts is skipped; its length word counts bytes.
        const std::uint16_t extra = reader.Word();
        for (std::uint16_t b = 0; b < extra; ++b) {
            reader.Byte();
        }
        parsed.controls.push_back(item);
    }
    // Reported as a failure, but what was parsed is still returned so the fields read so far get
    // compared too.
    EXPECT_FALSE(reader.Overrun()) << "the template is shorter than its fields";
    return parsed;
}

// The spellings match ClassName's canonical names, so the comparison is exact; any value outside
// the four enumerators gives an empty name.
const char* ClassNameOf(ControlClass controlClass) {
    switch (controlClass) {
        case ControlClass::Button:
            return "Button";
        case ControlClass::Edit:
            return "Edit";
        case ControlClass::Static:
            return "Static";
        case ControlClass::ListBox:
            return "ListBox";
    }
    return "";
}

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // velmora.exe is expected two folders above the test executable's folder.
        const std::string program = ExecutableDirectory() + "\\..\\..\\velmora.exe";
        // Loading as a data file maps the resources without running the program's code.
        m_module = ::LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_module, nullptr) << program;
    }
    void TearDown() override {
        if (m_module != nullptr) {
            ::FreeLibrary(m_module);
        }
    }

    ParsedTemplate LoadTemplate(unsigned id) {
        // Looks the template up by id under type 5, the value of RT_DIALOG.
        HRSRC found = ::FindResourceA(m_module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
        EXPECT_NE(found, nullptr) << "no template " << id;
        if (found == nullptr) {
            // An empty template makes the later comparisons fail one by one instead of the test
            // crashing.
            return {};
        }
        HGLOBAL loaded = ::LoadResource(m_module, found);
        const auto* data = static_cast<const unsigned char*>(::LockResource(loaded));
        // SizeofResource bounds the reader, so parsing never reads past the resource.
        return Parse(data, ::SizeofResource(m_module, found));
    }

    HMODULE m_module = nullptr;
};

TEST_F(TemplatesTest, EachTemplateIsTheLayoutTable) {
    // A layout added to or removed from the table fails here before any template is compared.
    ASSERT_EQ(DialogLayouts().size(), 3u);
    for (const DialogLayout& layout : DialogLayouts()) {
        SCOPED_TRACE("template " + std::to_string(layout.id));
        const ParsedTemplate compiled = LoadTemplate(layout.id);
        EXPECT_EQ(compiled.extended, layout.extended);
        EXPECT_EQ(compiled.dialog.text, layout.caption);
        EXPECT_EQ(compiled.dialog.style, layout.style);
        EXPECT_EQ(compiled.dialog.exStyle, layout.exStyle);
        EXPECT_EQ(compiled.dialog.x, layout.x);
        EXPECT_EQ(compiled.dialog.y, layout.y);
        EXPECT_EQ(compiled.dialog.width, layout.width);
        EXPECT_EQ(compiled.dialog.height, layout.height);
        EXPECT_EQ(compiled.fontName, layout.fontName);
        EXPECT_EQ(compiled.pointSize, layout.pointSize);
        // A menuId of 0 means no menu, which Parse reports as an empty text.
        EXPECT_EQ(compiled.menu, layout.menuId == 0 ? "" : "#" + std::to_string(layout.menuId));
        // An assertion, since the loop below indexes both lists by the same position.
        ASSERT_EQ(compiled.controls.size(), layout.controls.size());
        for (std::size_t i = 0; i < layout.controls.size(); ++i) {
            const ControlLayout& expected = layout.controls[i];
            const TemplateItem& control = compiled.controls[i];
            SCOPED_TRACE("control " + std::to_string(i) + " " + expected.text);
            EXPECT_EQ(control.id, expected.id);
            EXPECT_EQ(control.className, ClassNameOf(expected.controlClass));
            // An icon control carries a resource ordinal in its text slot, so it compares as
            // "#<iconId>".
            EXPECT_EQ(control.text, expected.iconId != 0 ? "#" + std::to_string(expected.iconId)
                                                         : std::string(expected.text));
            EXPECT_EQ(control.x, expected.x);
            EXPECT_EQ(control.y, expected.y);
            EXPECT_EQ(control.width, expected.width);
            EXPECT_EQ(control.height, expected.height);
            EXPECT_EQ(control.style, expected.style);
            EXPECT_EQ(control.exStyle, expected.exStyle);
        }
    }
}

TEST_F(TemplatesTest, TheMenuIsTheMenuTable) {
    HMENU menu = ::LoadMenuA(m_module, MAKEINTRESOURCEA(IDR_MAINMENU));
    ASSERT_NE(menu, nullptr);
    const std::vector<MenuPopup>& table = MainMenuLayout();
    // Each top-level item must be a popup matching the table's popup at the same position.
    ASSERT_EQ(::GetMenuItemCount(menu), static_cast<int>(table.size()));
    // Reads by position into 256 characters; a longer text is cut, and a failed call leaves it
    // empty.
    const auto textOf = [](HMENU owner, UINT position) {
        char text[256] = {};
        ::GetMenuStringA(owner, position, text, sizeof text, MF_BYPOSITION);
        return std::string(text);
    };
    for (std::size_t p = 0; p < table.size(); ++p) {
        const UINT position = static_cast<UINT>(p);
        EXPECT_EQ(textOf(menu, position), table[p].text);
        HMENU popup = ::GetSubMenu(menu, static_cast<int>(p));
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(::GetMenuItemCount(popup), static_cast<int>(table[p].entries.size()));
        for (std::size_t e = 0; e < table[p].entries.size(); ++e) {
            const MenuEntry& entry = table[p].entries[e];
            const UINT at = static_cast<UINT>(e);
            const UINT state = ::GetMenuState(popup, at, MF_BYPOSITION);
            // A null text in the table marks a separator, which has no text or id to compare.
            if (entry.text == nullptr) {
                EXPECT_TRUE(state & MF_SEPARATOR) << p << "/" << e;
                continue;
            }
            EXPECT_EQ(textOf(popup, at), entry.text);
            // GetMenuItemID takes a position, matching the by-position reads above.
            EXPECT_EQ(::GetMenuItemID(popup, static_cast<int>(e)), entry.id);
        }
    }
    ::DestroyMenu(menu);
}

}  // namespace
}  // namespace velmora::testing
