#pragma once
// Every modal dialog of the programs is shown through ShowModal, so that a
// test can install a hook that drives the dialog instead of a person.

#include <functional>

class QDialog;

// A hook receives the dialog (already set up by its caller, not yet shown)
// and returns the result the dialog would have returned from exec().
using TModalHook = std::function<int(QDialog&)>;

// Installs the hook and returns the one it replaces; an empty hook restores
// the ordinary exec().
TModalHook SetModalHook(TModalHook hook);

int ShowModal(QDialog& dialog);
