#include "aboutdialog.h"

#include "telemetrydialog.h"
#include "titleroom.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

// Shared through the header's extern declaration, and painted into the About picture.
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
    // Loaded once per dialog; if the resource cannot be read, the view stays empty.
    textView->setText(loadLicenseText());
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    layout->addWidget(textView);
    layout->addWidget(buttonBox);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &LicenseDialog::accept);
}

QString LicenseDialog::loadLicenseText()
{
    // The resource has a copy per language (the summaries and our own lines
    // translated); Qt picks the one of the default locale, which follows the
    // language the windows speak. The copyright lines, the licences' names
    // and their addresses stay as their authors wrote them.
    QFile file(QStringLiteral(":/strings/license"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    // Decoded as UTF-8 whatever the locale's codec is.
    in.setCodec("UTF-8");
    const QString text = in.readAll();
    file.close();
    return text;
}

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("About"));
    fitTitle(this);
    auto *grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    // Made once and parented here, so each click reopens the same dialog, and each is destroyed
    // with this one.
    licenseDialog = new LicenseDialog(this);
    telemetryDialog = new TelemetryDialog(this);

    pictureLabel = new QLabel(this);
    pictureLabel->setMinimumSize(480, 300);
    buttonBox = new QDialogButtonBox(this);
    closeButton = new QPushButton(tr("Close"), buttonBox);
    dataCollectionButton = new QPushButton(tr("Data collection") + QLatin1String("..."), buttonBox);
    legalNoticesButton = new QPushButton(tr("Legal notices") + QLatin1String("..."), buttonBox);
    // The button box lays buttons out by role, so the Close button's place follows the platform's
    // style.
    buttonBox->addButton(legalNoticesButton, QDialogButtonBox::HelpRole);
    buttonBox->addButton(dataCollectionButton, QDialogButtonBox::HelpRole);
    buttonBox->addButton(closeButton, QDialogButtonBox::RejectRole);

    // Set before the fixed size is taken, so the size hint includes the picture.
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
    // A missing image leaves the label empty but still 480 by 300.
    if (image.isNull())
        return QPixmap();
    // A format QPainter paints on directly.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Myriad pro"), 14));
    // Points are image pixels, and the y value gives the text's baseline.
    painter.drawText(QPoint(125, 145), tr("Quillboard"));
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("Tahoma"), 10));
    painter.drawText(QPoint(125, 175), tr("Version") + QLatin1Char(' ') + QLatin1String(kProductVersion));
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Tahoma"), 9));
    //: %1 is the year, %2 the maker's name
    painter.drawText(QPoint(125, 240), tr("Copyright © %1 %2. All rights reserved.")
                                           .arg(QLatin1String(kRightsYear), QLatin1String(kMakerName)));
    // Ended before the image is converted, while the painter still holds it.
    painter.end();
    return QPixmap::fromImage(image);
}
