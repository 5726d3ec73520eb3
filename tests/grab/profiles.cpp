/*
 * Registers the profile list, save and edit dialogs as pictures, each built on the harness; the
 * list is filled and its details tree expanded, and the editor is given a sample name and text.
 */
#include "grabregistry.h"
#include "pageharness.h"
#include "profiledialog.h"
#include "profileeditdialog.h"
#include "profilesavedialog.h"

#include <QTreeWidget>

QB_GRAB(profiles, 100)
{
    auto *dialog = new ProfileDialog(harness, nullptr);
    dialog->fillProfileTable();
    dialog->details()->expandAll();
    return dialog;
}

QB_GRAB(profile_save, 101)
{
    return new ProfileSaveDialog(harness, nullptr);
}

QB_GRAB(profile_edit, 102)
{
    auto *dialog = new ProfileEditDialog(harness);
    dialog->setProfile(QStringLiteral("Office"), QStringLiteral("Two-sided\\nwith staples"));
    return dialog;
}
