/*
 * Lets the user rename a stored profile and rewrite its description. setProfile loads the row's
 * name, description and real file name. exec refreshes the queue names, and each keystroke
 * rechecks the input so Ok is enabled only when it is acceptable. On Ok the old file is copied
 * line by line with the new description and written under the new name, and only then is the old
 * file removed.
 */
#include "profileeditdialog.h"

#include "globals.h"
#include "profilenames.h"
#include "settingsfiles.h"
#include "titleroom.h"
#include "userfiles.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

ProfileEditDialog::ProfileEditDialog(QWidget *parent)
    : QDialog(parent)
{
    nameLabel = new QLabel(tr("Name:"));
    descriptionLabel = new QLabel(tr("Description:"));
    const ProfileNames::ProfileForm form = ProfileNames::buildProfileForm(this, nameLabel, descriptionLabel);
    nameEdit = form.name;
    descriptionEdit = form.description;
    buttonBox = form.buttons;
    valid = false;
    setWindowTitle(tr("Edit Profile"));
    fitTitle(this);
    connect(buttonBox, SIGNAL(accepted()), this, SLOT(editProfile()));
    connect(buttonBox, SIGNAL(rejected()), this, SLOT(close()));
    connect(nameEdit, SIGNAL(textChanged(QString)), this, SLOT(checkProfileName()));
    connect(descriptionEdit, SIGNAL(textChanged()), this, SLOT(checkProfileName()));
}

void ProfileEditDialog::setProfile(const QString &name, const QString &description, const QString &fileName)
{
    oldName = name;
    // An empty fileName means the file is name + .cfg; clearing m_savedFileName keeps an earlier
    // edit's result from being reported.
    oldFileName = fileName.isEmpty() ? name + QLatin1String(".cfg") : fileName;
    m_savedFileName.clear();
    nameEdit->setText(name);
    QString text = description;
    // Stored descriptions keep line breaks as backslash-n; editProfile turns them back before
    // writing.
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    // Plain text: a description that looks like markup is shown as typed.
    descriptionEdit->setPlainText(text);
}

void ProfileEditDialog::show()
{
    queueNameList = ProfileNames::queueNames();
    QWidget::show();
}

int ProfileEditDialog::exec()
{
    // Queue names are reread at each opening, so printers added since the last one count against
    // the name.
    queueNameList = ProfileNames::queueNames();
    return QDialog::exec();
}

void ProfileEditDialog::checkProfileName()
{
    valid = ProfileNames::isAcceptable(nameEdit->text(), descriptionEdit->toPlainText(), queueNameList);
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(valid);
}

void ProfileEditDialog::editProfile()
{
    const QString name = nameEdit->text();
    const QString oldPath = userSettingsDir + oldFileName;
    // An unchanged name keeps the row's own file: the name shown may be that
    // of another file (both "A.CFG" and "A.CFG.cfg" are listed as "A.CFG").
    const QString newFileName = name == oldName ? oldFileName : name + QLatin1String(".cfg");
    const QString newPath = userSettingsDir + newFileName;
    QString description = descriptionEdit->toPlainText();
    description.replace(QLatin1Char('\n'), QLatin1String("\\n"));

    // The new file is written whole and in place before the old one goes, so
    // a failure at any step leaves the old profile as it was.
    QString text;
    bool whole = true;
    const bool read = UserFiles::readLines(oldPath, [&](const QString &line) {
        // A null line from readLines marks the read as incomplete, and returning false stops it
        // there.
        whole = !line.isNull();
        // Only the ProfileDescription line is replaced; every other line is copied unchanged.
        if (line.startsWith(QLatin1String("ProfileDescription=")))
            text += QLatin1String("ProfileDescription=") + description + QLatin1Char('\n');
        else
            text += line + QLatin1Char('\n');
        return whole;
    });
    QString error;
    if (!read || !whole) {
        error = tr("The profile %1 could not be read.").arg(oldName);
    } else if (UserFiles::writeFile(newPath, text.toUtf8(), &error, [&] { return keptFile(newPath, false); })) {
        // A failed removal still counts as saved: the message is shown and the dialog closes,
        // while a failed read or write keeps it open with the input.
        if (newPath != oldPath && !UserFiles::removeFile(oldPath, &error))
            error = tr("The profile was saved as %1, but the old profile could not be removed.\n%2").arg(name, error);
        else
            error.clear();
        m_savedFileName = newFileName;
    }
    if (!error.isEmpty()) {
        QMessageBox box;
        box.setWindowTitle(tr("Edit Profile"));
        fitTitle(&box);
        box.setText(error);
        box.exec();
        if (m_savedFileName.isEmpty())
            return;
    }
    close();
}
