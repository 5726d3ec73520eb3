/*
 * Stores the current option values under a name and description the user chooses. Each opening
 * first counts the stored profiles and refuses to open past the limit. Otherwise it clears the
 * form, rereads the queue names and runs the check, so Ok starts disabled. saveProfile then writes
 * the collected options to the name's .cfg file.
 */
#include "profilesavedialog.h"

#include "caption.h"
#include "globals.h"
#include "optioncollector.h"
#include "optionmodel.h"
#include "profilenames.h"
#include "settingsfiles.h"
#include "titleroom.h"
#include "userfiles.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

ProfileSaveDialog::ProfileSaveDialog(QWidget *parent, OptionCollector *collector)
    : QDialog(parent)
    , collector(collector)
{
    nameLabel = new QLabel(tr("Name:"));
    descriptionLabel = new QLabel(withColon(tr("Description")));
    const ProfileNames::ProfileForm form = ProfileNames::buildProfileForm(this, nameLabel, descriptionLabel);
    nameEdit = form.name;
    descriptionEdit = form.description;
    buttonBox = form.buttons;
    valid = false;
    setWindowTitle(tr("Save Profile"));
    fitTitle(this);
    connect(buttonBox, SIGNAL(accepted()), this, SLOT(saveProfile()));
    connect(buttonBox, SIGNAL(rejected()), this, SLOT(close()));
    connect(nameEdit, SIGNAL(textChanged(QString)), this, SLOT(checkProfileNameAndDescription()));
    connect(descriptionEdit, SIGNAL(textChanged()), this, SLOT(checkProfileNameAndDescription()));
}

int ProfileSaveDialog::countProfiles()
{
    int count = 0;
    // QDir::Files lists files only, so subfolders are never counted.
    for (const QString &entry : QDir(userSettingsDir).entryList(QDir::Files)) {
        // A write's temporary file left by an interrupted save is no profile.
        if (!UserFiles::isUserTemporary(QFile::encodeName(entry)) && holdsProfile(userSettingsDir + entry))
            ++count;
    }
    return count;
}

bool ProfileSaveDialog::prepareOpening(int *limitResult)
{
    // More than 24 counted files means 25 or more exist, so a new one is refused.
    if (countProfiles() > 24) {
        QMessageBox box;
        box.setWindowTitle(tr("Save Profile"));
        fitTitle(&box);
        box.setText(tr("The profile could not be added. A maximum profile count of 25 has been reached."));
        *limitResult = box.exec();
        return false;
    }
    nameEdit->setText(QString());
    descriptionEdit->setText(QString());
    queueNameList = ProfileNames::queueNames();
    checkProfileNameAndDescription();
    return true;
}

void ProfileSaveDialog::show()
{
    int ignored = 0;
    if (prepareOpening(&ignored))
        QWidget::show();
}

int ProfileSaveDialog::exec()
{
    int result = 0;
    if (!prepareOpening(&result))
        return result;
    return QDialog::exec();
}

void ProfileSaveDialog::checkProfileNameAndDescription()
{
    valid = ProfileNames::isAcceptable(nameEdit->text(), descriptionEdit->toPlainText(), queueNameList);
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(valid);
}

void ProfileSaveDialog::saveProfile()
{
    const QString name = nameEdit->text();
    auto refuse = [](const QString &text) {
        QMessageBox box;
        box.setWindowTitle(tr("Save Profile"));
        fitTitle(&box);
        box.setText(text);
        box.exec();
    };
    // A name equal to the current printer's is refused here even if the queue list read at opening
    // lacked it.
    if (currentOptionModel && name == currentOptionModel->printerName()) {
        refuse(tr("This name is reserved"));
        return;
    }
    if (name.isEmpty()) {
        refuse(tr("You must enter a profile name"));
        return;
    }
    // collect() gathers the option values as the pages show them now.
    const OptionMap &map = collector->collect();
    QString description = descriptionEdit->toPlainText();
    // Line breaks are stored as backslash-n so the description stays on one line of the file.
    description.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    // The input stays so the user can try again; nothing was replaced.
    if (!writeNamedProfileFile(ProfileNames::profilePath(name), map, false, description)) {
        // The reason comes from UserFiles::lastError after the failed write.
        refuse(tr("The profile could not be saved.\n%1").arg(UserFiles::lastError()));
        return;
    }
    close();
}
