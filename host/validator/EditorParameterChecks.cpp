// What the open editor hears of the host's parameter changes, and shows:
// one editor over automation, a loaded state and the bypass, and two
// editors of two instances side by side.
//
// The editor shows a value when its picture is the one it shows once closed
// and opened again, when it reads every value afresh. On the main page the
// instrument, the drop tuning and the reference frequency have indicators;
// the view and the colours show only in lit LEDs, not in silence.
#include "Checks.h"

#include "ValidationAudio.h"
#include "ValidationEditor.h"

#include <cmath>
#include <map>

namespace tonmira::host::validate
{
namespace
{

// A value of each tuner parameter other than its built-in one (choice i of n
// is i / (n - 1)): bass, the stream, drop D, 436 Hz, yellow and blue; and
// whether the main page shows it in silence.
struct Change
{
    const char* id;
    double value;
    bool shown;
};
constexpr Change kChanges[] = {{"par1", 1.0, true},
                               {"par2", 1.0, false},
                               {"par3", 0.4, true},
                               {"par4", 0.1, true},
                               {"par5", 1.0, false}};

std::map<std::string, double> hostValues(const TonmiraInstance& instance)
{
    std::map<std::string, double> values;
    for (const HostParameter& parameter : instance.parameters())
        values[parameter.id] = parameter.value;
    return values;
}

// The data model's value against the one the host set.
std::string valueProblem(const TonmiraInstance& instance, const std::string& id, double expected)
{
    const double value = instance.value(id);
    if (std::fabs(value - expected) > 1e-6)
        return id + " is " + formatFloat(value) + " in the plug-in, not " + formatFloat(expected);
    return {};
}

// The problem when the editor's picture is not the one it shows opened
// afresh, or when it is still `before` though the change shows.
std::string showsProblem(EditorUnderTest& editor, const std::optional<Picture>& before, bool shown)
{
    const std::optional<Picture> now = editor.picture();
    const std::optional<Picture> fresh = editor.reopenedPicture();
    if (!before || !now || !fresh)
        return "the editor's picture cannot be taken";
    if (const size_t differing = differingPixels(*now, *fresh); differing != 0)
        return "the editor shows what it showed before: " + std::to_string(differing) +
               " pixels differ from the editor opened afresh";
    if (shown && differingPixels(*before, *now) == 0)
        return "the editor's picture did not change";
    return {};
}

// The editor's picture now against `before`.
std::string unchangedProblem(const EditorUnderTest& editor, const std::optional<Picture>& before,
                             const std::string& whose)
{
    const std::optional<Picture> now = editor.picture();
    if (!before || !now)
        return whose + " picture cannot be taken";
    if (const size_t differing = differingPixels(*before, *now); differing != 0)
        return whose + " picture changed in " + std::to_string(differing) + " pixels";
    return {};
}

} // namespace

CheckResult checkEditorParameters(ValidationContext& context)
{
    requireEditorBitmaps(*context.module);
    std::unique_ptr<TonmiraInstance> instance = context.module->createInstance(2, kRate);
    const std::map<std::string, double> builtIn = hostValues(*instance);
    const std::string saved = instance->saveState();
    const EditorClock clock;
    EditorUnderTest editor(*instance);
    editor.open();
    editor.wake(kWakeUps);
    editor.takeUpdates();

    for (const Change& change : kChanges)
    {
        const std::optional<Picture> before = editor.picture();
        instance->automate(change.id, change.value);
        std::string problem = updatesProblem(editor.takeUpdates(), {change.id});
        if (problem.empty())
            problem = valueProblem(*instance, change.id, change.value);
        if (problem.empty() && editor.wake(kWakeUps) != AAX_SUCCESS)
            problem = "TimerWakeup failed";
        if (problem.empty())
            problem = showsProblem(editor, before, change.shown);
        if (!problem.empty())
            return CheckResult::fail(withContext(std::string("automating ") + change.id, problem));
        editor.takeUpdates();
    }

    // The state saved with the built-in values: the host tells the editor
    // of every parameter, and the indicators go back.
    {
        const std::optional<Picture> before = editor.picture();
        instance->loadState(saved);
        std::vector<std::string> ids;
        for (const auto& [id, value] : builtIn)
            ids.push_back(id);
        std::string problem = updatesProblem(editor.takeUpdates(), ids);
        for (const auto& [id, value] : builtIn)
            if (problem.empty())
                problem = valueProblem(*instance, id, value);
        if (problem.empty() && editor.wake(kWakeUps) != AAX_SUCCESS)
            problem = "TimerWakeup failed";
        if (problem.empty())
            problem = showsProblem(editor, before, true);
        if (!problem.empty())
            return CheckResult::fail(withContext("loading a state", problem));
        editor.takeUpdates();
    }

    // The bypass is the host's: the editor answers and does nothing more.
    const std::optional<Picture> before = editor.picture();
    instance->host().clearAutomationEvents();
    instance->automate(kBypassID, 1.0);
    std::string problem = updatesProblem(editor.takeUpdates(), {kBypassID});
    editor.wake(kWakeUps);
    for (const aaxhost::AutomationEvent& event : instance->host().automationEvents())
        if (problem.empty() && (event.kind == aaxhost::AutomationEvent::Kind::Touch ||
                                event.kind == aaxhost::AutomationEvent::Kind::SetRequest ||
                                event.kind == aaxhost::AutomationEvent::Kind::Release))
            problem = "the plug-in asked the host about " + event.parameterID;
    if (problem.empty())
        problem = unchangedProblem(editor, before, "the editor's");
    for (const auto& [id, value] : builtIn)
        if (problem.empty() && id != kBypassID)
            problem = valueProblem(*instance, id, value);
    instance->automate(kBypassID, 0.0);
    if (!problem.empty())
        return CheckResult::fail(withContext("bypassing", problem));
    std::string shownIDs;
    for (const Change& change : kChanges)
        if (change.shown)
            shownIDs += std::string(shownIDs.empty() ? "" : ", ") + change.id;
    return CheckResult::pass("par1 to par5 automated and a state loaded: every ParameterUpdated answered, "
                             "every picture as the editor opened afresh shows it (" +
                             shownIDs + " and the state change it); the bypass changes nothing");
}

CheckResult checkTwoEditors(ValidationContext& context)
{
    requireEditorBitmaps(*context.module);
    std::unique_ptr<TonmiraInstance> first = context.module->createInstance(2, kRate);
    std::unique_ptr<TonmiraInstance> second = context.module->createInstance(2, kRate);
    const Holdings firstBefore = holdings(*first);
    const Holdings secondBefore = holdings(*second);
    std::string problem;
    {
        const EditorClock clock;
        EditorUnderTest firstEditor(*first);
        EditorUnderTest secondEditor(*second);
        struct Side
        {
            const char* name;
            TonmiraInstance& instance;
            EditorUnderTest& editor;
        };
        const Side sides[] = {{"the first", *first, firstEditor}, {"the second", *second, secondEditor}};
        for (const Side& side : sides)
        {
            side.editor.open();
            side.editor.wake(kWakeUps);
            side.editor.takeUpdates();
        }

        // A change of the instrument on either instance reaches its own
        // editor only.
        for (size_t s = 0; s < 2 && problem.empty(); ++s)
        {
            const Side& changing = sides[s];
            const Side& other = sides[1 - s];
            const std::optional<Picture> before = changing.editor.picture();
            const std::optional<Picture> otherBefore = other.editor.picture();
            changing.instance.automate("par1", 1.0);
            problem = updatesProblem(changing.editor.takeUpdates(), {"par1"});
            if (problem.empty() && !other.editor.takeUpdates().empty())
                problem = std::string(other.name) + " editor was told of it";
            changing.editor.wake(kWakeUps);
            if (problem.empty())
                problem = unchangedProblem(other.editor, otherBefore, std::string(other.name) + " editor's");
            if (problem.empty())
                problem = showsProblem(changing.editor, before, true);
            problem = withContext(std::string("par1 of ") + changing.name + " instance", problem);
        }

        // Closing one leaves the other working.
        if (problem.empty())
        {
            firstEditor.close();
            const std::optional<Picture> before = secondEditor.picture();
            second->automate("par1", 0.0);
            problem = updatesProblem(secondEditor.takeUpdates(), {"par1"});
            secondEditor.wake(kWakeUps);
            if (problem.empty())
                problem = showsProblem(secondEditor, before, true);
            problem = withContext("with the first editor closed", problem);
        }
        secondEditor.close();
        firstEditor.close();
    }
    if (problem.empty())
        problem = withContext("the first instance", holdingsProblem(firstBefore, holdings(*first)));
    if (problem.empty())
        problem = withContext("the second instance", holdingsProblem(secondBefore, holdings(*second)));
    if (!problem.empty())
        return CheckResult::fail(problem);
    return CheckResult::pass(
        "par1 of each instance reached and showed in its own editor only; the second went "
        "on with the first closed; nothing left");
}

} // namespace tonmira::host::validate
