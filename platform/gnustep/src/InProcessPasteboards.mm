// The pasteboard server's side of GNUstep's pasteboards (GSPasteboardSvr and
// GSPasteboardObj), in this process. It keeps, as gpbs does for one version
// of each pasteboard: the types the owner declared with the change count
// they made, the data given for them, and for each type the owner and
// pasteboard to ask when its data was not given at once.

#include "GNUstepApplication/InProcessPasteboards.h"

#include "GNUstepApplication/AutoreleasePool.h"

#import <AppKit/AppKit.h>
#import <GNUstepGUI/GSPasteboardServer.h>

// One declared type: its data once given, else who provides it.
@interface TonmiraPasteboardItem : NSObject
{
@public
    NSData* data;
    id owner;
    NSPasteboard* pasteboard;
}
- (id)initWithOwner:(id)anOwner pasteboard:(NSPasteboard*)aPasteboard;
@end

@implementation TonmiraPasteboardItem
- (id)initWithOwner:(id)anOwner pasteboard:(NSPasteboard*)aPasteboard
{
    if ((self = [super init]))
    {
        owner = [anOwner retain];
        pasteboard = [aPasteboard retain];
    }
    return self;
}

- (void)dealloc
{
    [data release];
    [owner release];
    [pasteboard release];
    [super dealloc];
}
@end

@interface TonmiraInProcessPasteboardServer : NSObject <GSPasteboardSvr>
{
    NSLock* lock;
    NSMutableDictionary* pasteboards; // name -> TonmiraInProcessPasteboard
    unsigned uniqueNames;
}
- (void)forgetPasteboardNamed:(NSString*)name;
@end

@interface TonmiraInProcessPasteboard : NSObject <GSPasteboardObj>
{
    NSString* name;
    TonmiraInProcessPasteboardServer* server; // not retained: the server outlives its pasteboards
    NSRecursiveLock* lock; // recursive: an owner asked for data gives it back through setData:
    int changeCount;       // 0 until the first declaration
    NSMutableArray* types;
    NSMutableDictionary* items; // type -> TonmiraPasteboardItem
}
- (id)initWithName:(NSString*)aName server:(TonmiraInProcessPasteboardServer*)aServer;
@end

@implementation TonmiraInProcessPasteboard
- (id)initWithName:(NSString*)aName server:(TonmiraInProcessPasteboardServer*)aServer
{
    if ((self = [super init]))
    {
        name = [aName copy];
        server = aServer;
        lock = [[NSRecursiveLock alloc] init];
        types = [[NSMutableArray alloc] init];
        items = [[NSMutableDictionary alloc] init];
    }
    return self;
}

- (void)dealloc
{
    [name release];
    [lock release];
    [types release];
    [items release];
    [super dealloc];
}

// The version a client names is the current one, or (a count of 0 or less)
// whatever is current.
- (BOOL)isCurrent:(int)count
{
    return changeCount > 0 && (count <= 0 || count == changeCount);
}

- (void)addTypes:(NSArray*)newTypes owner:(id)owner pasteboard:(NSPasteboard*)pb
{
    for (NSUInteger i = 0; i < [newTypes count]; ++i)
    {
        NSString* type = [newTypes objectAtIndex:i];
        if ([items objectForKey:type])
            continue;
        TonmiraPasteboardItem* item = [[TonmiraPasteboardItem alloc] initWithOwner:owner pasteboard:pb];
        [items setObject:item forKey:type];
        [item release];
        [types addObject:type];
    }
}

- (int)declareTypes:(in bycopy NSArray*)newTypes owner:(id)owner pasteboard:(NSPasteboard*)pb
{
    [lock lock];
    NSDictionary* previous = [items retain];
    items = [[NSMutableDictionary alloc] init];
    [types removeAllObjects];
    [self addTypes:newTypes owner:owner pasteboard:pb];
    const int count = ++changeCount;
    [lock unlock];
    // The owners of the previous contents hear that they lost them, each once.
    NSMutableArray* told = [NSMutableArray array];
    NSArray* previousItems = [previous allValues];
    for (NSUInteger i = 0; i < [previousItems count]; ++i)
    {
        TonmiraPasteboardItem* item = [previousItems objectAtIndex:i];
        if (item->owner && ![told containsObject:item->owner] &&
            [item->owner respondsToSelector:@selector(pasteboardChangedOwner:)])
        {
            [told addObject:item->owner];
            [item->owner pasteboardChangedOwner:item->pasteboard];
        }
    }
    [previous release];
    return count;
}

- (int)addTypes:(in bycopy NSArray*)newTypes owner:(id)owner pasteboard:(NSPasteboard*)pb oldCount:(int)count
{
    [lock lock];
    const int result = changeCount > 0 && count == changeCount ? changeCount : 0;
    if (result)
        [self addTypes:newTypes owner:owner pasteboard:pb];
    [lock unlock];
    return result;
}

- (NSString*)availableTypeFromArray:(in bycopy NSArray*)wanted changeCount:(int*)count
{
    [lock lock];
    NSString* found = nil;
    if ([self isCurrent:*count])
    {
        *count = changeCount;
        for (NSUInteger i = 0; i < [wanted count] && !found; ++i)
            if ([items objectForKey:[wanted objectAtIndex:i]])
                found = [[[wanted objectAtIndex:i] retain] autorelease];
    }
    [lock unlock];
    return found;
}

- (int)changeCount
{
    [lock lock];
    const int count = changeCount;
    [lock unlock];
    return count;
}

- (NSData*)dataForType:(in bycopy NSString*)type oldCount:(int)count mustBeCurrent:(BOOL)flag
{
    [lock lock];
    NSData* data = nil;
    TonmiraPasteboardItem* item = (flag || [self isCurrent:count]) ? [items objectForKey:type] : nil;
    if (item && !item->data && item->owner)
    {
        // Given later: the owner puts it here through its pasteboard.
        if ([item->owner respondsToSelector:@selector(pasteboard:provideDataForType:andVersion:)])
            [item->owner pasteboard:item->pasteboard provideDataForType:type andVersion:changeCount];
        else if ([item->owner respondsToSelector:@selector(pasteboard:provideDataForType:)])
            [item->owner pasteboard:item->pasteboard provideDataForType:type];
    }
    if (item)
        data = [[item->data retain] autorelease];
    [lock unlock];
    return data;
}

- (NSString*)name
{
    return name;
}

- (void)releaseGlobally
{
    [server forgetPasteboardNamed:name];
}

- (BOOL)setData:(in bycopy NSData*)data
        forType:(in bycopy NSString*)type
         isFile:(BOOL)flag
       oldCount:(int)count
{
    [lock lock];
    BOOL stored = NO;
    if (changeCount > 0 && count == changeCount)
    {
        // File contents go under their own type and, when another is named, that one too.
        TonmiraPasteboardItem* file = flag ? [items objectForKey:NSFileContentsPboardType] : nil;
        TonmiraPasteboardItem* named = type ? [items objectForKey:type] : nil;
        if (flag ? (file && (!type || [type isEqual:NSFileContentsPboardType] || named)) : named != nil)
        {
            NSData* copy = [data copy];
            TonmiraPasteboardItem* const targets[] = {file, named};
            for (TonmiraPasteboardItem* item : targets)
            {
                if (!item)
                    continue;
                [item->data release];
                item->data = [copy retain];
            }
            [copy release];
            stored = YES;
        }
    }
    [lock unlock];
    return stored;
}

// One version is kept, as gpbs keeps by default.
- (void)setHistory:(unsigned)length
{
    (void)length;
}

- (bycopy NSArray*)typesAndChangeCount:(int*)count
{
    [lock lock];
    NSArray* declared = nil;
    if ([self isCurrent:*count])
    {
        *count = changeCount;
        declared = [[types copy] autorelease];
    }
    [lock unlock];
    return declared;
}
@end

@implementation TonmiraInProcessPasteboardServer
- (id)init
{
    if ((self = [super init]))
    {
        lock = [[NSLock alloc] init];
        pasteboards = [[NSMutableDictionary alloc] init];
    }
    return self;
}

- (void)dealloc
{
    [lock release];
    [pasteboards release];
    [super dealloc];
}

// A pasteboard by its name, made on first use; without a name, a new one
// with a name of its own.
- (id<GSPasteboardObj>)pasteboardWithName:(in bycopy NSString*)name
{
    [lock lock];
    while (!name)
    {
        NSString* candidate = [NSString stringWithFormat:@"%ulocalName", uniqueNames++];
        if (![pasteboards objectForKey:candidate])
            name = candidate;
    }
    TonmiraInProcessPasteboard* pasteboard = [pasteboards objectForKey:name];
    if (!pasteboard)
    {
        pasteboard = [[TonmiraInProcessPasteboard alloc] initWithName:name server:self];
        [pasteboards setObject:pasteboard forKey:name];
        [pasteboard release];
    }
    [[pasteboard retain] autorelease];
    [lock unlock];
    return pasteboard;
}

// The standard pasteboards stay.
- (void)forgetPasteboardNamed:(NSString*)name
{
    NSString* const standard[] = {NSGeneralPboard, NSFontPboard, NSRulerPboard, NSFindPboard, NSDragPboard};
    for (NSString* kept : standard)
        if ([name isEqual:kept])
            return;
    [lock lock];
    [pasteboards removeObjectForKey:name];
    [lock unlock];
}
@end

namespace tonmira::gnustep
{

bool keepPasteboardsInProcess()
{
    // NSPasteboard does not retain the server it is given: this one lives
    // as long as the process.
    static const bool kept = []
    {
        const AutoreleasePool pool;
        const SEL takeServer = @selector(_localServer:);
        if (![NSPasteboard respondsToSelector:takeServer])
            return false;
        [NSPasteboard performSelector:takeServer withObject:[[TonmiraInProcessPasteboardServer alloc] init]];
        return true;
    }();
    return kept;
}

} // namespace tonmira::gnustep
