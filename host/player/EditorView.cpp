#include "EditorView.h"

#include "EditorSession.h"
#include "OutputPaths.h"
#include "ParentViews.h"
#include "StagedFile.h"
#include "StopSignals.h"

#include "vstgui-standin/framepicture.h"

#include <CoreFoundation/CFRunLoopSources.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace tonmira::host
{
namespace
{
namespace fs = std::filesystem;
using namespace VSTGUI;

std::unique_ptr<EditorSession> makeEditorSession(TunerEffect& effect)
{
    std::unique_ptr<EditorSession> session = effect.createEditorSession();
    if (!session)
        throw EditorError("this effect has no editor");
    return session;
}

// The folder --frames fills. Unless the run completes, the frames written and
// the folders made for them are removed again.
class FrameFolder
{
public:
    explicit FrameFolder(const std::string& path) : folder(path)
    {
        std::error_code error;
        for (fs::path level = fs::absolute(folder, error).lexically_normal();
             level.has_relative_path() && !fs::exists(level, error); level = level.parent_path())
            madeLevels.push_back(level);
        fs::create_directories(folder, error);
        if (!fs::is_directory(folder, error))
            throw EditorError("cannot make the folder '" + path + "' for --frames");
    }
    ~FrameFolder()
    {
        if (kept)
            return;
        std::error_code ignored;
        for (const fs::path& frame : written)
            fs::remove(frame, ignored);
        for (const fs::path& level : madeLevels) // deepest first; only while empty
            fs::remove(level, ignored);
    }
    FrameFolder(const FrameFolder&) = delete;
    FrameFolder& operator=(const FrameFolder&) = delete;

    // The path of the next frame, removed again unless the folder is kept.
    std::string next()
    {
        written.push_back(folder / frameFileName(static_cast<int>(written.size()) + 1));
        return written.back().string();
    }
    void keep() { kept = true; }

private:
    fs::path folder;
    std::vector<fs::path> madeLevels;
    std::vector<fs::path> written;
    bool kept = false;
};

// In a parent view without a window, on virtual time: audio time t is
// virtual time kClockOrigin + t, so the frame's millisecond clock never reads
// 0 (which means "no clock"). The pictures come from the parent view.
class HeadlessEditorView final : public EditorView
{
public:
    HeadlessEditorView(const HostOptions& o, TunerEffect& effect, std::FILE* err)
        : options(o), err(err), pending(snapshotTimesOf(o)), clock(kClockOrigin),
          session(makeEditorSession(effect)), parent(session->size().width, session->size().height)
    {
        if (options.framesDir)
            frameFolder.emplace(*options.framesDir);
        session->open(parent.view());
        try
        {
            step(); // the editor's first picture, before any audio
        }
        catch (...)
        {
            session->close(); // before the parent view goes
            throw;
        }
    }
    ~HeadlessEditorView() override { session->close(); }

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
        for (const SnapshotTime& t : pending)
        {
            std::fprintf(err,
                         "tonmira-host: --snapshot-at %s is past the end of the audio (%.3f s); "
                         "its picture shows the end\n",
                         t.given.c_str(), seconds);
            writePicture(snapshotNameAt(*options.snapshotPath, t.seconds));
        }
        pending.clear();
        if (options.snapshotPath)
            writePicture(*options.snapshotPath);
    }

    void commit() override
    {
        for (StagedFile& picture : pictures)
        {
            try
            {
                picture.commit();
            }
            catch (const std::system_error&)
            {
                throw EditorError("cannot write the picture '" + picture.path() + "'");
            }
        }
        if (frameFolder)
            frameFolder->keep();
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
        session->wakeUp();
        if (frameFolder && frameInParentViewHasAreaToPaint(session->frameParent()))
        {
            const std::string path = frameFolder->next();
            render(path, path);
        }
        while (!pending.empty() && pending.front().seconds <= now + 1e-9)
        {
            writePicture(snapshotNameAt(*options.snapshotPath, pending.front().seconds));
            pending.erase(pending.begin());
        }
    }

    // Pictures go under their names only when the run completes.
    void writePicture(const std::string& path)
    {
        try
        {
            pictures.emplace_back(path);
        }
        catch (const std::system_error& e)
        {
            throw EditorError("cannot write the picture '" + path + "': " + e.code().message());
        }
        ::close(pictures.back().releaseDescriptor());
        render(pictures.back().temporaryPath(), path);
    }

    void render(const std::string& file, const std::string& shownName)
    {
        if (!writeFramePNGFromParentView(session->frameParent(), file.c_str()))
            throw EditorError("cannot write the picture '" + shownName + "'");
    }

    const HostOptions& options;
    std::FILE* err;
    std::vector<SnapshotTime> pending;
    VirtualClock clock;
    std::unique_ptr<EditorSession> session;
    DetachedParentView parent;
    std::optional<FrameFolder> frameFolder;
    std::vector<StagedFile> pictures;
    double now = 0.0;
};

// The host's window, in real time: between blocks the window's events and
// the editor's timer are served until the wall clock reaches the audio time.
class WindowEditorView final : public EditorView
{
public:
    explicit WindowEditorView(TunerEffect& effect)
        : session(makeEditorSession(effect)), window(session->size().width, session->size().height),
          start(Clock::now())
    {
        session->open(window.contentView());
    }
    ~WindowEditorView() override { session->close(); }

    bool advanceTo(double seconds) override
    {
        const auto target =
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        // In short slices, so that a stop signal ends a long block quickly.
        while (!StopSignals::received())
        {
            const auto slice = std::min(target, Clock::now() + kSlice);
            session->wakeUp();
            if (!window.serveUntil(slice))
                return false;
            if (slice >= target)
                break;
        }
        return true;
    }

    void finish(double seconds) override { advanceTo(seconds); }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kSlice{50};

    std::unique_ptr<EditorSession> session;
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
        return std::make_unique<WindowEditorView>(effect);
    return std::make_unique<HeadlessEditorView>(options, effect, err);
}

} // namespace tonmira::host
