#include "profilenames.h"

#include "globals.h"
#include "settingsfiles.h"
#include "userfiles.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QTextEdit>

namespace ProfileNames {

bool isReservedName(const QString &name)
{
    // The factory entry's name in every language, as the Profiles list shows
    // it now and as it once did (stored profiles may carry those).
    static const char *const reserved[] = {"Factory Default",
                                           "Paramètres du fabricant",
                                           "Werkseinstellung",
                                           "Impostazioni fabbrica",
                                           "Valor predeterminado de fábrica",
                                           "Padrão de fábrica",
                                           "Paramètres d'usine",
                                           "Impostazioni di fabbrica",
                                           "Predefinições de fábrica",
                                           "Valores de fábrica"};
    const QString simple = name.simplified();
    for (const char *text : reserved) {
        if (simple.compare(QString::fromUtf8(text), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList queueNames()
{
    QStringList names;
    for (const QString &entry : QDir(QStringLiteral("/etc/cups/ppd")).entryList())
        names.append(QFileInfo(entry).baseName());
    for (const QString &listed : qAsConst(listedPrinters))
        names.append(listed);
    return names;
}

QString profilePath(const QString &name)
{
    return userSettingsDir + name + QLatin1String(".cfg");
}

bool isAcceptable(const QString &name, const QString &description, const QStringList &queues)
{
    if (name.isEmpty() || isReservedName(name) || queues.contains(name, Qt::CaseInsensitive))
        return false;
    // "." first keeps "..", hidden files and the folder itself out; "/" keeps
    // every name inside the per-user folder.
    if (name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar refused : {QLatin1Char('/'), QLatin1Char(';'), QLatin1Char('"'), QLatin1Char('`')}) {
        if (name.contains(refused))
            return false;
    }
    if (description.size() > 1024 || name.toUtf8().size() > maxNameBytes)
        return false;
    // A printer's own settings file has the same form of name; it is never
    // replaced by a profile.
    const QString path = profilePath(name);
    return !QFileInfo::exists(path) || holdsProfile(path);
}

ProfileForm buildProfileForm(QDialog *dialog, QLabel *nameLabel, QLabel *descriptionLabel)
{
    auto *grid = new QGridLayout(dialog);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    ProfileForm form{new QLineEdit, new QTextEdit, new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel)};
    // Plain text only: a description that looks like markup stays as typed.
    form.description->setAcceptRichText(false);
    form.description->setMaximumSize(400, 50);
    form.description->setTabChangesFocus(true);
    dialog->setWindowModality(Qt::WindowModal);
    grid->addWidget(nameLabel, 1, 1);
    grid->addWidget(form.name, 2, 1);
    grid->addWidget(descriptionLabel, 7, 1);
    grid->addWidget(form.description, 8, 1);
    grid->addWidget(form.buttons, 10, 1);
    dialog->setMinimumSize(350, 200);
    form.name->setValidator(new QRegExpValidator(QRegExp(QStringLiteral(".{,251}")), dialog));
    form.buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    return form;
}

} // namespace ProfileNames
