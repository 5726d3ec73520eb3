/*
 * Shows a fixed-size consent dialog with a privacy policy chosen by the system locale and Yes/No
 * radio buttons. exec() first reads Settings to check one of the buttons. OK runs accept(), which
 * stores the answer as Telemetry=True or Telemetry=False and closes, while Cancel stores nothing.
 */
#include "telemetrydialog.h"

#include "globals.h"
#include "settingsfiles.h"
#include "titleroom.h"
#include "userfiles.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

TelemetryDialog::TelemetryDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Data Collection"));
    fitTitle(this);
    setFixedSize(650, 450);

    introLabel = new QLabel(
        tr("We ask you to help improve our application and/or products by providing usage information."), this);
    introLabel->setWordWrap(true);
    noPersonalDataLabel = new QLabel(this);
    noPersonalDataLabel->setTextFormat(Qt::RichText);
    noPersonalDataLabel->setText(QLatin1String("<b>") + tr("The application DOES NOT collect any personal data.")
                                 + QLatin1String("</b>"));
    policyIntroLabel = new QLabel(tr("Regarding data collection, please read the PRIVACY POLICY as follows."), this);
    policyIntroLabel->setWordWrap(true);
    policyView = new QTextEdit(this);
    policyView->setReadOnly(true);
    policyView->setAutoFormatting(QTextEdit::AutoNone);
    policyView->setText(loadPolicyText());
    yesButton = new QRadioButton(tr("Yes, I want to help improve your products"), this);
    noButton = new QRadioButton(tr("No, I do not wish to take part in this feature"), this);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(introLabel);
    layout->addWidget(noPersonalDataLabel);
    layout->addItem(new QSpacerItem(25, 25, QSizePolicy::Expanding, QSizePolicy::Fixed));
    layout->addWidget(policyIntroLabel);
    layout->addWidget(policyView);
    layout->addWidget(yesButton);
    layout->addWidget(noButton);
    layout->addWidget(buttonBox);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &TelemetryDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &TelemetryDialog::reject);
}

// Only the part before '_' counts: "pt_BR" gives ":/strings/policy_pt", and "en_US" gives the
// default ":/strings/policy".
QString TelemetryDialog::policyResource(const QString &localeName)
{
    const QString language = localeName.split(QLatin1Char('_')).value(0);
    for (const char *known : {"fr", "de", "it", "pt", "es"}) {
        if (language == QLatin1String(known))
            return QStringLiteral(":/strings/policy_") + language;
    }
    return QStringLiteral(":/strings/policy");
}

QString TelemetryDialog::loadPolicyText() const
{
    // Follows the system locale name and reads the text as UTF-8; a resource that does not open
    // leaves the policy view empty.
    QFile file(policyResource(QLocale::system().name()));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    in.setCodec("UTF-8");
    return in.readAll();
}

bool TelemetryDialog::loadState()
{
    bool yes = false;
    // yes is set anew for each line seen, from the part before any NUL byte; the callback returns
    // false once a line matches or contains a NUL.
    const bool read = UserFiles::readLines(perUserDirectory() + QLatin1String("Settings"), [&](const QString &line) {
        yes = line.left(line.indexOf(QLatin1Char('\0'))).contains(QLatin1String("Telemetry=True"));
        return !yes && !line.contains(QLatin1Char('\0'));
    });
    // Yes is checked when readLines returns false, as well as when a matching line was seen.
    return !read || yes;
}

int TelemetryDialog::exec()
{
    // Read on every exec, so reopening the dialog shows what Settings now holds.
    const bool state = loadState();
    yesButton->setChecked(state);
    noButton->setChecked(!state);
    return QDialog::exec();
}

void TelemetryDialog::accept()
{
    const QString value = yesButton->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    const QString path = perUserDirectory() + QLatin1String("Settings");
    // Replace the answer's own line: writing over the start of the file would
    // leave stray bytes of a longer earlier content behind.
    if (!writeSettingsValue(QStringLiteral("Telemetry"), value)) {
        QString error;
        // When the line cannot be replaced, the whole file is written with only the Telemetry
        // line; a failure here is shown with the writer's error text.
        if (!UserFiles::writeFile(path, "Telemetry=" + value.toLatin1() + "\n", &error)) {
            QMessageBox box(this);
            box.setIcon(QMessageBox::Warning);
            box.setWindowTitle(tr("Error"));
            fitTitle(&box);
            box.setText(error);
            box.exec();
        }
    }
    // Closes as accepted even when nothing could be written.
    QDialog::accept();
}
