#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QTextEdit;

// The rules a profile name must pass, shared by the save and edit dialogs.
namespace ProfileNames {

// Names the Profiles list gives its first row, in every interface language.
bool isReservedName(const QString &name);
// Base names of the installed queues' PPD files, and the names of the
// destinations the window lists: a queue's settings file has the form of a
// profile's, and a queue whose PPD lies elsewhere (another server, a queue
// added later) has one all the same.
QStringList queueNames();
QString profilePath(const QString &name);
// The most bytes a name may take: the writer's temporary name, the name,
// ".cfg" and seven more, must fit a file name.
constexpr int maxNameBytes = 255 - 11;
// Whether `name` and `description` may be stored: the first failing rule
// decides. `queues` is what queueNames() answered when the dialog opened.
bool isAcceptable(const QString &name, const QString &description, const QStringList &queues);

// The form the save and edit dialogs share: name and description fields over
// Ok and Cancel, laid out on `dialog`, Ok disabled until a check passes.
struct ProfileForm
{
    QLineEdit *name;
    QTextEdit *description;
    QDialogButtonBox *buttons;
};
ProfileForm buildProfileForm(QDialog *dialog, QLabel *nameLabel, QLabel *descriptionLabel);

} // namespace ProfileNames
