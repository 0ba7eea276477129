// AI Tool: tools in toolbox groups and toolsets, tool numbers by name, Info panel values.
#include "host/runtime/core_suites/core_suites.h"
#include "host/runtime/host.h"
#include "host/runtime/host_objects.h"
#include "host/runtime/log.h"
#include "host/runtime/module_text.h"
#include "host/runtime/suite_guard.h"

namespace gw::core {

namespace {

// More Info variables than the panel has lines means a list without its -1.
constexpr int kMaxInfoVars = 64;

// Fills a local Tool first and registers it only at the end, so a failed call adds no tool. The
// handle given out is the address of the Tool that addTool returns, so stored tools must stay
// where they are.
HostErr AddTool(PluginRef self, const char* name, const ToolDescription* description,
                int32_t options, ToolHandle* handle) {
    if (!name || !description || !handle || !Host::running()) return kBadParameterErr;
    *handle = nullptr;
    Host& host = Host::current();
    LoadedModule* owner = host.moduleFor(self);
    if (!owner) return kBadParameterErr;
    // By now *handle is null, so a caller that ignores the injected error does not hold an old
    // handle.
    if (host.faults().toolAdd) return kInjectedFaultErr;
    HostObjects& objects = host.objects();
    const std::string toolName = fromModuleText(name).toStdString();
    if (objects.toolNamed(toolName)) return kBadParameterErr; // names are how tools are found

    Tool tool;
    tool.name = toolName;
    tool.title = fromModuleText(description->title).toStdString();
    tool.tooltip = fromModuleText(description->tooltip).toStdString();
    tool.owner = owner;
    tool.options = options;
    tool.icon = description->icon;
    // A number from 0 up names a tool already added, whose group is shared; a negative one starts
    // a new group. With sameGroupAs 3 the tool joins the group of tool 3, which must exist by
    // then.
    if (description->sameGroupAs >= 0) {
        const Tool* neighbour = objects.toolNumbered(description->sameGroupAs);
        if (!neighbour) return kBadParameterErr;
        tool.group = neighbour->group;
    } else {
        tool.group = objects.newGroup();
    }
    if (description->sameToolsetAs >= 0) {
        const Tool* neighbour = objects.toolNumbered(description->sameToolsetAs);
        if (!neighbour) return kBadParameterErr;
        tool.toolset = neighbour->toolset;
    } else {
        tool.toolset = objects.newToolset();
    }
    *handle = reinterpret_cast<ToolHandle>(&objects.addTool(std::move(tool)));
    return kNoErr;
}

// The name goes through the same text conversion as in AddTool, so both sides compare alike. On
// failure *number is left untouched.
HostErr GetToolNumberFromName(const char* name, int32_t* number) {
    if (!name || !number || !Host::running()) return kBadParameterErr;
    const Tool* tool = Host::current().objects().toolNamed(fromModuleText(name).toStdString());
    if (!tool) return kBadParameterErr;
    *number = tool->number;
    return kNoErr;
}

// Counts the entries before the -1 that ends a list; -1 when there is none in reach.
int listLength(const int32_t* vars) {
    // The bound is inclusive: 64 variables may be followed by their -1 at index 64. A list that
    // starts with -1 has length 0 and is valid.
    for (int i = 0; i <= kMaxInfoVars; ++i)
        if (vars[i] == -1) return i;
    return -1;
}

// Replaces the tool's whole list and leaves out the end mark: {5, 9, -1} stores 5 and 9, and {-1}
// clears it.
HostErr SetToolInfoVars(ToolHandle handle, const int32_t* infoVars) {
    if (!infoVars || !Host::running()) return kBadParameterErr;
    Tool* tool = Host::current().objects().tool(handle);
    const int count = listLength(infoVars);
    if (!tool || count < 0) return kBadParameterErr;
    tool->infoVars.assign(infoVars, infoVars + count);
    return kNoErr;
}

HostErr SetToolInfoVarValues(const int32_t* infoVars, const float* values) {
    if (!infoVars || !values || !Host::running()) return kBadParameterErr;
    const int count = listLength(infoVars);
    if (count < 0) return kBadParameterErr;
    auto& shown = Host::current().objects().infoValues;
    // values runs parallel to infoVars and needs no end mark. Variables not listed keep their
    // earlier value.
    for (int i = 0; i < count; ++i)
        shown[infoVars[i]] = values[i];
    if (!ObservationLog::enabled()) return kNoErr;
    QJsonObject logged;
    for (int i = 0; i < count; ++i)
        logged.insert(QString::number(infoVars[i]), loggable(values[i]));
    ObservationLog::record({{"ev", "info"}, {"values", logged}});
    return kNoErr;
}

} // namespace

// Value initialisation leaves entries not assigned here null.
const AIToolSuite kToolTable = [] {
    AIToolSuite s{};
    s.AddTool = guarded<AddTool>;
    s.GetToolNumberFromName = guarded<GetToolNumberFromName>;
    s.SetToolInfoVars = guarded<SetToolInfoVars>;
    s.SetToolInfoVarValues = guarded<SetToolInfoVarValues>;
    return s;
}();

} // namespace gw::core
