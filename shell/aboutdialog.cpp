#include "aboutdialog.h"

#include "telemetrydialog.h"
#include "titleroom.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

const char *const kProductVersion = "6.0.0";
const char *const kRightsYear = "2026";
const char *const kMakerName = "Velmora";

LicenseDialog::LicenseDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Legal Notices"));
    fitTitle(this);
    auto *layout = new QVBoxLayout(this);
    textView = new QTextEdit(this);
    textView->setReadOnly(true);
    setFixedSize(650, 500);
    textView->setText(loadLicenseText());
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    layout->addWidget(textView);
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &LicenseDialog::accept);
}

namespace {

// The software we link, as its authors name it and word its rights; only the
// summary below each is ours.
struct LicenseSection
{
    const char *heading;
    const char *rights; // copyright lines, one a line; null for a licence's own section
    const char *summary;
    const char *address; // where the licence's full text is; null: none named
};

const LicenseSection kLicenseSections[] = {
    {"Qt 5 (Qt Core, Qt GUI, Qt Widgets, Qt Network)", "Copyright © The Qt Company Ltd. and other contributors.",
     QT_TRANSLATE_NOOP("LicenseDialog",
                       "Qt is used under the terms of the GNU Lesser General Public License version 3 (LGPL-3.0). "
                       "Quillboard links to the Qt libraries dynamically; you may replace them with a compatible, "
                       "modified version of your own. The Qt sources are available from the Qt project and from your "
                       "distribution."),
     nullptr},
    {QT_TRANSLATE_NOOP("LicenseDialog", "CUPS library (libcups)"),
     "Copyright © 2020-2024 by OpenPrinting.\n"
     "Copyright © 2007-2019 by Apple Inc.\n"
     "Copyright © 1997-2007 by Easy Software Products.",
     QT_TRANSLATE_NOOP("LicenseDialog",
                       "libcups is licensed under the Apache License, Version 2.0, with an exception that allows "
                       "linking it with software licensed under the GNU GPL version 2 and the GNU LGPL version 2."),
     nullptr},
    {"OpenSSL (libcrypto)",
     "Copyright © 1998-2024 The OpenSSL Project Authors.\n"
     "Copyright © 1995-1998 Eric A. Young, Tim J. Hudson.",
     QT_TRANSLATE_NOOP("LicenseDialog", "OpenSSL 3 is licensed under the Apache License, Version 2.0. Earlier OpenSSL "
                                        "releases were distributed under the dual OpenSSL and SSLeay licences."),
     nullptr},
    {"Apache License, Version 2.0", nullptr,
     QT_TRANSLATE_NOOP("LicenseDialog",
                       "You may use, reproduce and distribute the work, with or without changes, as long as you keep "
                       "its copyright, patent, trademark and attribution notices, state the changes you made, and "
                       "include a copy of the licence. The work is provided \"AS IS\", WITHOUT WARRANTIES OR "
                       "CONDITIONS OF ANY KIND. The full text is at %1."),
     "https://www.apache.org/licenses/LICENSE-2.0"},
    {"GNU Lesser General Public License, version 3", nullptr,
     QT_TRANSLATE_NOOP("LicenseDialog",
                       "You may use the library in programs of any licence. If you distribute the library itself, "
                       "changed or not, you must do so under the LGPL and make its corresponding source available, "
                       "and you must allow users to replace the library the program uses. The full text is at %1."),
     "https://www.gnu.org/licenses/lgpl-3.0.html"},
};

} // namespace

QString LicenseDialog::loadLicenseText()
{
    // Our own lines speak the user's language; the copyright lines, the
    // licences' names and their addresses stay as their authors wrote them.
    //: %1 is the year, %2 the maker's name
    const QString notice = tr("Copyright © %1 %2. All rights reserved.")
                               .arg(QLatin1String(kRightsYear), QLatin1String(kMakerName));
    const QString introduction = tr("Quillboard is built with the following open-source software. Their licences "
                                    "are summarised here; the full texts come with each project's sources and with "
                                    "the packages installed on your system.");
    const QString rule(74, QLatin1Char('-'));
    QStringList paragraphs{notice, introduction};
    for (const LicenseSection &section : kLicenseSections) {
        QString heading = section.rights ? tr(section.heading)
                                         //: %1 is a licence's name, kept as its authors write it
                                         : tr("%1 (summary)").arg(QString::fromUtf8(section.heading));
        paragraphs << rule + QLatin1Char('\n') + heading + QLatin1Char('\n') + rule
                          + (section.rights ? QLatin1Char('\n') + QString::fromUtf8(section.rights) : QString());
        QString summary = tr(section.summary);
        if (section.address) {
            // On a line of its own: the view would break an address at a
            // slash. The words of its sentence that lead to it stay together,
            // so the line above it never holds one of them alone.
            static const QRegularExpression sentenceEnd(QStringLiteral("[.!?]\\s+"));
            const int at = summary.indexOf(QLatin1String("%1"));
            QRegularExpressionMatch end;
            if (summary.lastIndexOf(sentenceEnd, at, &end) >= 0) {
                const int from = end.capturedEnd();
                const QString lead = summary.mid(from, at - from).trimmed().replace(QLatin1Char(' '), QChar::Nbsp);
                summary.replace(from, at - from, lead + QLatin1Char(' '));
            }
            summary = summary.arg(QLatin1Char('\n') + QLatin1String(section.address));
            summary.replace(QRegularExpression(QStringLiteral("\\s+\n")), QStringLiteral("\n"));
        }
        paragraphs << summary;
    }
    return paragraphs.join(QLatin1String("\n\n"));
}

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("About"));
    fitTitle(this);
    auto *grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    licenseDialog = new LicenseDialog(this);
    telemetryDialog = new TelemetryDialog(this);

    pictureLabel = new QLabel(this);
    pictureLabel->setMinimumSize(480, 300);
    buttonBox = new QDialogButtonBox(this);
    closeButton = new QPushButton(tr("Close"), buttonBox);
    dataCollectionButton = new QPushButton(tr("Data collection") + QLatin1String("..."), buttonBox);
    legalNoticesButton = new QPushButton(tr("Legal notices") + QLatin1String("..."), buttonBox);
    buttonBox->addButton(legalNoticesButton, QDialogButtonBox::HelpRole);
    buttonBox->addButton(dataCollectionButton, QDialogButtonBox::HelpRole);
    buttonBox->addButton(closeButton, QDialogButtonBox::RejectRole);

    pictureLabel->setPixmap(paintAboutPicture());
    grid->addWidget(pictureLabel, 0, 0);
    grid->addWidget(buttonBox, 1, 0);
    setFixedSize(window()->sizeHint());

    connect(closeButton, &QPushButton::clicked, this, &AboutDialog::close);
    connect(legalNoticesButton, &QPushButton::clicked, licenseDialog, &LicenseDialog::exec);
    connect(dataCollectionButton, &QPushButton::clicked, telemetryDialog, &TelemetryDialog::exec);
}

QPixmap AboutDialog::paintAboutPicture() const
{
    QImage image(QStringLiteral(":/icons/about-background.png"));
    if (image.isNull())
        return QPixmap();
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Myriad pro"), 14));
    painter.drawText(QPoint(125, 145), tr("Quillboard"));
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("Tahoma"), 10));
    painter.drawText(QPoint(125, 175), tr("Version") + QLatin1Char(' ') + QLatin1String(kProductVersion));
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Tahoma"), 9));
    //: %1 is the year, %2 the maker's name
    painter.drawText(QPoint(125, 240), tr("Copyright © %1 %2. All rights reserved.")
                                           .arg(QLatin1String(kRightsYear), QLatin1String(kMakerName)));
    painter.end();
    return QPixmap::fromImage(image);
}
