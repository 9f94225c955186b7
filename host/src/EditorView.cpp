#include "EditorView.h"

#include "CQELTonmiraGUIEditor.h"
#include "ParentViews.h"

#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/nsviewframe.h"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFBundleRegistry.h>
#include <CoreFoundation/CFRunLoopSources.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <vector>

namespace tonmira::host
{
namespace
{
namespace fs = std::filesystem;
using namespace VSTGUI;

// The plug-in bundle the build lays out, with the editor's pictures.
constexpr const char* kPluginBundle = TONMIRA_HOST_BUNDLE_DIR;

// Makes the plug-in bundle known as a host does before it opens the editor,
// so that the editor's resource store finds the pictures there.
class BundleRegistration
{
public:
    explicit BundleRegistration(std::FILE* err)
    {
        if (!tonmira::cf::registerBundle(kPluginBundle))
        {
            std::fprintf(err,
                         "tonmira-host: the plug-in bundle '%s' is missing; the editor shows no pictures\n",
                         kPluginBundle);
            return;
        }
        CFURLRef url =
            CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(kPluginBundle),
                                                    static_cast<CFIndex>(std::strlen(kPluginBundle)), true);
        bundle = url ? CFBundleCreate(nullptr, url) : nullptr;
        if (url)
            CFRelease(url);
        gBundleRef = bundle;
    }
    ~BundleRegistration()
    {
        gBundleRef = nullptr;
        if (bundle)
            CFRelease(bundle);
    }
    BundleRegistration(const BundleRegistration&) = delete;
    BundleRegistration& operator=(const BundleRegistration&) = delete;

private:
    CFBundleRef bundle = nullptr;
};

// The editor's size, as it reports it before it opens.
CRect editorSize(CQELTonmiraGUIEditor& editor)
{
    ERect* rect = nullptr;
    editor.getRect(&rect);
    return CRect(0, 0, rect->right, rect->bottom);
}

// The editor with its controller, open in a parent NSView as a macOS host
// opens it (platform type NSView).
class EditorSession
{
public:
    EditorSession(TunerEffect& effect, std::FILE* err)
        : bundle(err), editor(std::make_unique<CQELTonmiraGUIEditor>(nullptr))
    {
        editor->controller = effect.createEditorController(*editor);
        editor->InitControlSet(0);
    }
    ~EditorSession() { close(); }
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    CRect size() const { return editorSize(*editor); }

    void open(void* parentView)
    {
        auto* frame = new CFrame(size(), editor.get());
        if (!frame->open(parentView, PlatformType::kNSView))
        {
            frame->forget();
            throw EditorError("cannot open the editor in its parent view");
        }
        editor->open(frame);
    }

    // Closes the editor, whose frame leaves the parent view; the parent may
    // go after this.
    void close()
    {
        if (editor->getFrame())
            editor->close();
    }

    CFrame& frame() const { return *editor->getFrame(); }

private:
    BundleRegistration bundle;
    std::unique_ptr<CQELTonmiraGUIEditor> editor;
};

// In a parent view without a window, on virtual time: audio time t is
// virtual time kClockOrigin + t, so the frame's millisecond clock never reads
// 0 (which means "no clock"). The pictures come from the parent view.
class HeadlessEditorView final : public EditorView
{
public:
    HeadlessEditorView(const HostOptions& o, TunerEffect& effect, std::FILE* err)
        : options(o), err(err), pending(o.snapshotTimes), clock(kClockOrigin), session(effect, err),
          parent(static_cast<int>(session.size().getWidth()), static_cast<int>(session.size().getHeight()))
    {
        std::sort(pending.begin(), pending.end());
        pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
        if (options.framesDir)
        {
            std::error_code error;
            fs::create_directories(*options.framesDir, error);
            if (!fs::is_directory(*options.framesDir))
                throw EditorError("cannot make the folder '" + *options.framesDir + "' for --frames");
        }
        session.open(parent.view());
        try
        {
            step(); // the editor's first picture, before any audio
        }
        catch (...)
        {
            session.close(); // before the parent view goes
            throw;
        }
    }
    ~HeadlessEditorView() override { session.close(); }

    bool advanceTo(double seconds) override
    {
        // Short steps, so that no two timer ticks fall into one step and
        // every display refresh gets its own picture.
        while (now < seconds)
        {
            const double delta = std::min(seconds - now, kStepSeconds);
            tonmira::cf::advanceVirtualTime(delta);
            now += delta;
            step();
        }
        return true;
    }

    void finish(double seconds) override
    {
        advanceTo(seconds);
        for (double t : pending)
        {
            std::fprintf(err,
                         "tonmira-host: --snapshot-at %.3f is past the end of the audio (%.3f s); "
                         "its picture shows the end\n",
                         t, seconds);
            write(snapshotNameAt(*options.snapshotPath, t));
        }
        pending.clear();
        if (options.snapshotPath)
            write(*options.snapshotPath);
    }

private:
    static constexpr double kClockOrigin = 1.0;
    static constexpr double kStepSeconds = 0.005;

    // Core Foundation's clock follows the audio while the editor is open.
    class VirtualClock
    {
    public:
        explicit VirtualClock(double origin) { tonmira::cf::setVirtualTime(true, origin); }
        ~VirtualClock() { tonmira::cf::setVirtualTime(false); }
        VirtualClock(const VirtualClock&) = delete;
        VirtualClock& operator=(const VirtualClock&) = delete;
    };

    void step()
    {
        const auto& picture = dynamic_cast<NSViewPlatformFrame&>(*session.frame().getPlatformFrame());
        if (options.framesDir && !picture.getInvalidRect().isEmpty())
        {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%05d.png", ++frames);
            write((fs::path(*options.framesDir) / name).string());
        }
        while (!pending.empty() && pending.front() <= now + 1e-9)
        {
            write(snapshotNameAt(*options.snapshotPath, pending.front()));
            pending.erase(pending.begin());
        }
    }

    void write(const std::string& path)
    {
        if (!writeFramePNGFromParentView(parent.view(), path.c_str()))
            throw EditorError("cannot write the picture '" + path + "'");
    }

    const HostOptions& options;
    std::FILE* err;
    std::vector<double> pending;
    VirtualClock clock;
    EditorSession session;
    DetachedParentView parent;
    double now = 0.0;
    int frames = 0;
};

// The host's window, in real time: between blocks the window's events and
// the editor's timer are served until the wall clock reaches the audio time.
class WindowEditorView final : public EditorView
{
public:
    WindowEditorView(TunerEffect& effect, std::FILE* err)
        : session(effect, err),
          window(static_cast<int>(session.size().getWidth()), static_cast<int>(session.size().getHeight())),
          start(Clock::now())
    {
        session.open(window.contentView());
    }
    ~WindowEditorView() override { session.close(); }

    bool advanceTo(double seconds) override
    {
        return window.serveUntil(
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
    }

    void finish(double seconds) override { advanceTo(seconds); }

private:
    using Clock = std::chrono::steady_clock;

    EditorSession session;
    EditorWindow window;
    Clock::time_point start;
};

} // namespace

bool wantsEditor(const HostOptions& options)
{
    return options.snapshotPath || options.framesDir || options.window;
}

std::unique_ptr<EditorView> openEditorView(const HostOptions& options, TunerEffect& effect, std::FILE* err)
{
    if (options.window)
        return std::make_unique<WindowEditorView>(effect, err);
    return std::make_unique<HeadlessEditorView>(options, effect, err);
}

std::string snapshotNameAt(const std::string& snapshotPath, double seconds)
{
    std::string stem = snapshotPath;
    const std::string extension = ".png";
    if (stem.size() > extension.size() &&
        stem.compare(stem.size() - extension.size(), extension.size(), extension) == 0)
        stem.erase(stem.size() - extension.size());
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, "-%.3fs.png", seconds);
    return stem + suffix;
}

} // namespace tonmira::host
