// Which help F1 opens: the help file when there is one beside the program, else the guide.
#include <gtest/gtest.h>

#include "platform/win32/win32_help.h"
#include "win32_test_support.h"

namespace velmora::testing {
namespace {

TEST(HelpTest, TheHelpFileWhenItExistsElseTheGuideElseNothing) {
    using win32::HelpSource;
    struct Case {
        bool helpFile;
        bool guide;
        HelpSource chosen;
    };
    for (const Case& c :
         {Case{true, true, HelpSource::HelpFile}, Case{true, false, HelpSource::HelpFile},
          Case{false, true, HelpSource::Guide}, Case{false, false, HelpSource::None}}) {
        ScratchFolder folder("help");
        folder.MakeFolder("guide");
        if (c.helpFile) {
            folder.Touch("velmora.HLP");
        } else {
            folder.MakeFolder("velmora.HLP");  // a folder of that name is no help file
        }
        if (c.guide) {
            folder.Touch("guide\\index.html");
        }
        EXPECT_EQ(win32::ChooseHelp(folder.File("velmora.HLP"), folder.File("guide\\index.html")),
                  c.chosen)
            << c.helpFile << c.guide;
    }
}

}  // namespace
}  // namespace velmora::testing
