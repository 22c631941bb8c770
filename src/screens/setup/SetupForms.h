#pragma once
// The set-up windows (people, call types, holidays, options, rules, links, temporary dates).

namespace veltrano {

struct ShellContext;

// Makes the set-up windows built so far openable by name through the form opener.
void RegisterSetupForms(ShellContext& ctx);

}  // namespace veltrano
