// AppKit's pasteboards served in this process, through AppKit's own
// NSPasteboard: what gpbs would keep, and no gpbs started for it.

#include "GNUstepApplication/InProcessPasteboards.h"
#include "GNUstepApplication/AutoreleasePool.h"

#include <gtest/gtest.h>

#import <AppKit/AppKit.h>

#include <dirent.h>

#include <fstream>
#include <set>
#include <string>
#include <thread>

// An owner that gives its text only when asked, and hears when it loses
// the pasteboard.
@interface TonmiraLazyOwner : NSObject
{
@public
    int provided;
    int lost;
}
@end

@implementation TonmiraLazyOwner
- (void)pasteboard:(NSPasteboard*)pasteboard provideDataForType:(NSString*)type
{
    ++provided;
    [pasteboard setString:@"given when asked" forType:type];
}

- (void)pasteboardChangedOwner:(NSPasteboard*)pasteboard
{
    (void)pasteboard;
    ++lost;
}
@end

namespace
{

using tonmira::gnustep::AutoreleasePool;

NSArray* justText()
{
    return [NSArray arrayWithObject:NSPasteboardTypeString];
}

std::string text(NSString* string)
{
    return string ? std::string([string UTF8String]) : std::string("(none)");
}

// The processes running now whose program is gpbs.
std::set<std::string> pasteboardServers()
{
    std::set<std::string> found;
    DIR* proc = opendir("/proc");
    while (dirent* entry = proc ? readdir(proc) : nullptr)
    {
        std::string name;
        std::getline(std::ifstream(std::string("/proc/") + entry->d_name + "/comm"), name);
        if (name == "gpbs")
            found.insert(entry->d_name);
    }
    if (proc)
        closedir(proc);
    return found;
}

class InProcessPasteboards : public ::testing::Test
{
protected:
    void SetUp() override
    {
        serversBefore = pasteboardServers();
        ASSERT_TRUE(tonmira::gnustep::keepPasteboardsInProcess());
    }
    void TearDown() override
    {
        EXPECT_EQ(pasteboardServers(), serversBefore) << "a pasteboard server started";
    }

    std::set<std::string> serversBefore;
    const AutoreleasePool pool;
};

TEST_F(InProcessPasteboards, TextGoesUnderItsDeclaredTypeToEveryReaderInTheProcess)
{
    NSPasteboard* general = [NSPasteboard generalPasteboard];
    ASSERT_NE(general, nil);
    const int before = [general changeCount];
    const int count = [general declareTypes:justText() owner:nil];
    EXPECT_EQ(count, before + 1);
    EXPECT_EQ([general changeCount], count);
    NSString* xml =
        [NSString stringWithUTF8String:"<PluginState>\n  <Name>caf\xc3\xa9</Name>\n</PluginState>\n"];
    ASSERT_TRUE([general setString:xml forType:NSPasteboardTypeString]);

    EXPECT_TRUE([[general types] isEqual:justText()]);
    NSArray* otherOrText = [NSArray arrayWithObjects:@"other", NSPasteboardTypeString, nil];
    EXPECT_TRUE([[general availableTypeFromArray:otherOrText] isEqual:NSPasteboardTypeString]);
    EXPECT_EQ([general availableTypeFromArray:[NSArray arrayWithObject:@"other"]], nil);
    EXPECT_EQ(text([[NSPasteboard pasteboardWithName:NSGeneralPboard] stringForType:NSPasteboardTypeString]),
              text(xml));

    // Another thread reads it as any part of the process could.
    std::string seen;
    std::thread(
        [&]
        {
            const AutoreleasePool threadPool;
            seen = text([[NSPasteboard generalPasteboard] stringForType:NSPasteboardTypeString]);
        })
        .join();
    EXPECT_EQ(seen, text(xml));

    // A pasteboard of a name of its own keeps its contents apart.
    NSPasteboard* unique = [NSPasteboard pasteboardWithUniqueName];
    EXPECT_FALSE([[unique name] isEqual:NSGeneralPboard]);
    EXPECT_EQ([unique types], nil);
    [unique declareTypes:justText() owner:nil];
    [unique setString:@"elsewhere" forType:NSPasteboardTypeString];
    EXPECT_EQ(text([general stringForType:NSPasteboardTypeString]), text(xml));
    [unique releaseGlobally];
}

TEST_F(InProcessPasteboards, DataGoesOnlyUnderATypeDeclaredForTheCurrentContents)
{
    NSPasteboard* general = [NSPasteboard generalPasteboard];
    [general declareTypes:justText() owner:nil];
    [general setString:@"first" forType:NSPasteboardTypeString];

    [general declareTypes:[NSArray arrayWithObject:@"com.example.other"] owner:nil];
    EXPECT_EQ([general stringForType:NSPasteboardTypeString], nil)
        << "declaring again empties the pasteboard";
    EXPECT_FALSE([general setString:@"not declared" forType:NSPasteboardTypeString]);
    EXPECT_EQ([general stringForType:NSPasteboardTypeString], nil);

    [general declareTypes:justText() owner:nil];
    EXPECT_EQ([general stringForType:NSPasteboardTypeString], nil) << "declared, not given";
    EXPECT_TRUE([general setString:@"" forType:NSPasteboardTypeString]);
    EXPECT_EQ(text([general stringForType:NSPasteboardTypeString]), "") << "empty text is still text";
}

TEST_F(InProcessPasteboards, AnOwnerGivesItsDataWhenAskedAndHearsWhenItLosesThePasteboard)
{
    NSPasteboard* general = [NSPasteboard generalPasteboard];
    TonmiraLazyOwner* owner = [[TonmiraLazyOwner alloc] init];
    [general declareTypes:justText() owner:owner];
    EXPECT_EQ(owner->provided, 0);
    EXPECT_EQ(text([general stringForType:NSPasteboardTypeString]), "given when asked");
    EXPECT_EQ(text([general stringForType:NSPasteboardTypeString]), "given when asked");
    EXPECT_EQ(owner->provided, 1) << "asked once, then kept";

    [general declareTypes:justText() owner:nil];
    EXPECT_EQ(owner->lost, 1);
    [general setString:@"next" forType:NSPasteboardTypeString];
    EXPECT_EQ(owner->provided, 1);
    [owner release];
}

} // namespace
