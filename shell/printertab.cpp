#include "printertab.h"

#include "busywait.h"
#include "comboboxex.h"
#include "cupsconnection.h"
#include "cupsqueues.h"
#include "globals.h"
#include "iconcache.h"
#include "namelist.h"
#include "optionmodel.h"
#include "queueppd.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <system_error>

void dropCurrentOptionModel()
{
    OptionModel *old = currentOptionModel;
    currentOptionModel = nullptr;
    delete old;
}

PrinterTab::PrinterTab(QWidget *parent, bool listLater)
    : Tab(parent), m_pendingStates(new PrinterStates), m_listLater(listLater)
{
    createWidgets();
    connectOptionSignals();
}

PrinterTab::~PrinterTab()
{
    if (m_oldModelRelease.joinable())
        m_oldModelRelease.join();
}

void PrinterTab::initTabName()
{
    m_tabName = tabName();
}

void PrinterTab::createWidgets()
{
    setContentsMargins(3, 3, 3, 3);
    m_tabName = tr("Printer");
    createPrinterTable();
}

void PrinterTab::setHeaderTexts()
{
    tblPrinters->setHorizontalHeaderItem(0, new QTableWidgetItem(tr("Printers")));
    tblPrinters->setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Destination")));
    tblPrinters->setHorizontalHeaderItem(2, new QTableWidgetItem(tr("Status")));
}

void PrinterTab::fillPrinterRows()
{
    // lpstat runs while the PPDs are fetched and read.
    PrinterStates states;
    states.start();
    CupsWaitLimit limit;
    QSet<QString> all;
    QHash<QString, QString> deviceUris;
    QSet<QString> unread;
    QStringList queues;
    BusyWait::run([&] { queues = CupsQueues::listMakerQueues(&all, &deviceUris, &unread); });
    // A server that did not answer says nothing about the queues: the rows stay.
    m_listingUnanswered = CupsWaitLimit::serverSilent();
    m_listingRefusal = CupsWaitLimit::refusal();
    m_listingUnreadable = CupsWaitLimit::unreadable();
    if (m_listingUnanswered) {
        // CUPS's refusal is told in its words; silence shows over the list.
        if (!m_listingRefusal.isEmpty())
            tellUnanswered();
        states.discard();
        setHeaderTexts();
        return;
    }
    ++m_listingGeneration;
    listedPrinters = all;
    m_unread = unread;
    const QStringList texts = states.statesOf(queues);
    if (CupsWaitLimit::serverSilent())
        tellUnanswered();
    tblPrinters->clear();
    tblPrinters->setRowCount(queues.size());
    for (int row = 0; row < queues.size(); ++row) {
        tblPrinters->setItem(row, 0, new QTableWidgetItem(queues[row]));
        tblPrinters->setItem(row, 1, new QTableWidgetItem(deviceUris.value(queues[row])));
        tblPrinters->setItem(row, 2, new QTableWidgetItem(stateText(queues[row], texts[row])));
    }
    setHeaderTexts();
    tellUnreadQueues();
}

QString PrinterTab::stateText(const QString &queue, const QString &lpstatText) const
{
    return m_unread.contains(queue) ? tr("Could not be read") : lpstatText;
}

void PrinterTab::tellUnreadQueues()
{
    QStringList untold;
    for (int row = 0; row < tblPrinters->rowCount(); ++row) {
        const QString queue = tblPrinters->item(row, 0)->text();
        if (m_unread.contains(queue) && !m_toldUnread.contains(queue))
            untold.append(queue);
    }
    if (untold.isEmpty())
        return;
    m_toldUnread.unite(QSet<QString>(untold.cbegin(), untold.cend()));
    QString details;
    const QString text = unreadText(untold, &details);
    // Queued: the first listing runs before the dialog has connected to us.
    QMetaObject::invokeMethod(this, [this, text, details] { emit reportRequested(text, details); },
                              Qt::QueuedConnection);
}

QString PrinterTab::unreadText(const QStringList &queues, QString *details)
{
    const NameList list = NameList::of(queues, NameList::Layout::Lines);
    if (details)
        *details = list.details;
    return tr("These printers could not be read:\n%1").arg(list.shown);
}

void PrinterTab::tellUnanswered()
{
    // Queued, as above. Told within the action that waited, which may have
    // told it already: once per action.
    const CupsWaitLimit::Shared action = CupsWaitLimit::current();
    QMetaObject::invokeMethod(
        this,
        [this, action] {
            const CupsWaitLimit::Join joined(action);
            emit serverUnanswered();
        },
        Qt::QueuedConnection);
}

void PrinterTab::sizePrinterColumns()
{
    if (tblPrinters->rowCount() == 0) {
        for (int column = 0; column < 3; ++column)
            tblPrinters->setColumnWidth(column, 186);
    } else {
        tblPrinters->resizeColumnsToContents();
        tblPrinters->resizeRowsToContents();
    }
}

void PrinterTab::listPrinters()
{
    fillPrinterRows();
    sizePrinterColumns();
    showListingState();
}

void PrinterTab::showListingState()
{
    // An empty list after a silent server says so, and offers to ask again.
    const bool unanswered = m_listingUnanswered && tblPrinters->rowCount() == 0;
    if (!unanswered)
        lblReadingPrinters->setText(tr("Reading the printers..."));
    else if (m_listingUnreadable)
        lblReadingPrinters->setText(tr("The printing system (CUPS) sent an answer that could not be read: %1")
                                        .arg(m_listingRefusal));
    else if (CupsConnection::isRedirect(m_listingRefusal) || CupsConnection::isNotTls(m_listingRefusal))
        lblReadingPrinters->setText(m_listingRefusal);
    else if (!m_listingRefusal.isEmpty())
        lblReadingPrinters->setText(tr("The printing system (CUPS) refused the request: %1").arg(m_listingRefusal));
    else
        lblReadingPrinters->setText(tr("The printing system (CUPS) does not answer."));
    lblReadingPrinters->adjustSize();
    lblReadingPrinters->setVisible(unanswered);
    butRetryListing->move(8, lblReadingPrinters->geometry().bottom() + 8);
    butRetryListing->adjustSize();
    butRetryListing->setVisible(unanswered);
}

void PrinterTab::retryListing()
{
    butRetryListing->hide();
    lblReadingPrinters->setText(tr("Reading the printers..."));
    lblReadingPrinters->adjustSize();
    // Painted now: the listing holds the window until it is done.
    lblReadingPrinters->repaint();
    listPrinters();
}

void PrinterTab::createPrinterTable()
{
    auto *layout = new QVBoxLayout(this);
    tblPrinters = new QTableWidget(0, 3, this);
    tblPrinters->setAccessibleName(QStringLiteral("tblPrinters"));
    tblPrinters->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblPrinters->setSelectionMode(QAbstractItemView::SingleSelection);
    tblPrinters->verticalHeader()->hide();
    tblPrinters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblPrinters->horizontalHeader()->setStretchLastSection(true);
    tblPrinters->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tblPrinters->setTabKeyNavigation(false);
    // Keyboard focus would make the first row current, which chooses a printer.
    tblPrinters->setFocusPolicy(Qt::ClickFocus);
    // Over the empty table while the listing runs; the listing blocks the
    // window, so the text must be on screen before it starts.
    lblReadingPrinters = new QLabel(tr("Reading the printers..."), tblPrinters->viewport());
    lblReadingPrinters->setAccessibleName(QStringLiteral("lblReadingPrinters"));
    lblReadingPrinters->move(8, 8);
    lblReadingPrinters->adjustSize();
    lblReadingPrinters->setVisible(m_listLater);
    butRetryListing = new QPushButton(tr("Try again"), tblPrinters->viewport());
    butRetryListing->setAccessibleName(QStringLiteral("butRetryListing"));
    butRetryListing->hide();
    connect(butRetryListing, &QPushButton::clicked, this, &PrinterTab::retryListing);
    if (m_listLater)
        setHeaderTexts();
    else
        fillPrinterRows();
    layout->addWidget(tblPrinters);
    sizePrinterColumns();
    if (!m_listLater)
        showListingState();

    installedOptionsLabel = new QLabel(tr("Installed options"), this);
    installedOptionsLabel->setEnabled(false);
    lblRootWarning = new QLabel(tr("Root access is required to make changes to installable options"), this);
    lblRootWarning->setAccessibleName(QStringLiteral("lblRootWarning"));
    const QString background =
        QApplication::palette().brush(QPalette::Current, backgroundRole()).color().name();
    lblRootWarning->setStyleSheet(QStringLiteral("QLabel{color: red; font-family: Sans; font-size: 10px; "
                                                 "border-width: 1px; border-color: %1; border-style: solid}")
                                      .arg(background));
    lblRootWarning->hide();
    auto *header = new QGridLayout;
    header->addWidget(installedOptionsLabel, 0, 0, 1, 3, Qt::AlignLeft);
    header->addWidget(lblRootWarning, 0, 3, 1, 8, Qt::AlignLeft);
    layout->addLayout(header);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *optionsWidget = new QWidget(scroll);
    optionsGrid = new QGridLayout(optionsWidget);
    optionsGrid->setColumnStretch(2, 1);
    optionsGrid->setRowStretch(999, 1);
    optionsGrid->setSizeConstraint(QLayout::SetFixedSize);
    nextGridRow = 0;
    scroll->setWidget(optionsWidget);
    layout->addWidget(scroll);

    connect(tblPrinters, &QTableWidget::currentCellChanged, this, &PrinterTab::changePrinter);
    connect(tblPrinters, SIGNAL(currentCellChanged(int, int, int, int)), parentWidget(),
            SLOT(printerChanged(int, int, int, int)));
}

QIcon PrinterTab::tabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-printer.svg"));
}

QIcon PrinterTab::constraintTabIcon()
{
    return cachedIcon(QStringLiteral(":/icons/tab-printer-constraint.svg"));
}

bool PrinterTab::isSupported()
{
    return true;
}

void PrinterTab::refreshPrinterList()
{
    const bool tableBlocked = tblPrinters->blockSignals(true);
    // The row of the printer the current model belongs to, found again by
    // name; without a model no row is current, so a click on it reads it again.
    const QString chosen = currentOptionModel ? currentOptionModel->printerName() : QString();
    const int widths[3] = {tblPrinters->columnWidth(0), tblPrinters->columnWidth(1), tblPrinters->columnWidth(2)};
    blockAllSignals(true);

    tblPrinters->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblPrinters->setSelectionMode(QAbstractItemView::SingleSelection);
    fillPrinterRows();
    if (tblPrinters->rowCount() > 0) {
        tblPrinters->resizeColumnsToContents();
        tblPrinters->resizeRowsToContents();
    }
    for (int column = 0; column < 3; ++column)
        tblPrinters->setColumnWidth(column, widths[column]);

    tblPrinters->setCurrentCell(-1, -1);
    tblPrinters->clearSelection();
    if (!chosen.isEmpty()) {
        const QList<QTableWidgetItem *> found = tblPrinters->findItems(chosen, Qt::MatchExactly);
        for (QTableWidgetItem *item : found) {
            if (item->column() == 0) {
                tblPrinters->selectRow(item->row());
                break;
            }
        }
    }

    showListingState();
    blockAllSignals(false);
    tblPrinters->blockSignals(tableBlocked);
}

void PrinterTab::updateTexts()
{
    setHeaderTexts();
    m_tabName = tr("Printer");
    QStringList queues;
    for (int row = 0; row < tblPrinters->rowCount(); ++row)
        queues.append(tblPrinters->item(row, 0) ? tblPrinters->item(row, 0)->text() : QString());
    // The run a printer change started once it had the PPD, or a new one.
    const bool silentBefore = CupsWaitLimit::serverSilent();
    const QStringList states = m_pendingStates->statesOf(queues);
    for (int row = 0; row < tblPrinters->rowCount(); ++row) {
        // No answer says nothing new about the queue: its status stays.
        if (states[row].isNull() && !queues[row].isEmpty() && tblPrinters->item(row, 2))
            continue;
        tblPrinters->setItem(row, 2,
                             new QTableWidgetItem(queues[row].isEmpty() ? QString() : stateText(queues[row], states[row])));
    }
    if (!silentBefore && CupsWaitLimit::serverSilent())
        tellUnanswered();
    lblRootWarning->setText(tr("Root access is required to make changes to installable options"));
    installedOptionsLabel->setText(tr("Installed options"));
    installedOptionsLabel->repaint();
}

void PrinterTab::resetConstraintState()
{
    blockAllSignals(true);
    m_customMarks.clear();
    clearConstraintMarks();
    markAllOptions();
    blockAllSignals(false);
}

void PrinterTab::changePrinter(int currentRow, int, int previousRow, int)
{
    if (currentRow == previousRow)
        return;
    const QTableWidgetItem *item = tblPrinters->item(currentRow, 0);
    const QString name = item ? item->text() : QString();
    // Nothing refers to the old model once it is no longer current; with
    // tens of thousands of conflicts, freeing it takes as long as reading a
    // page's options, and another thread can do that during the fetch.
    if (m_oldModelRelease.joinable())
        m_oldModelRelease.join();
    OptionModel *old = currentOptionModel;
    currentOptionModel = nullptr;
    if (old) {
        try {
            m_oldModelRelease = std::thread([old] { delete old; });
        } catch (const std::system_error &) {
            // No thread to spare: freed here, only a little later than it could be.
            delete old;
        }
    }
    m_fetchUnanswered = false;
    m_fetchRefusal.clear();
    m_fetchUnreachable = false;
    m_fetchUnreadable = false;
    m_fetchFailure.clear();
    m_changePpd.reset();
    if (!name.isEmpty()) {
        // CUPS gives no PPD for a queue it no longer knows; that, like a PPD
        // that cannot be opened or a server that does not answer, leaves no
        // printer chosen.
        CupsWaitLimit limit;
        std::unique_ptr<QueuePpd> ppd;
        // The states for updateTexts, asked for while CUPS sends the PPD: the
        // download waits on CUPS, so starting lpstat costs the change nothing
        // there, and lpstat has left this process's memory long before the
        // model is built (until it does, every page the model writes is
        // copied first).
        BusyWait::run([&] { ppd.reset(new QueuePpd(name)); }, [this] { m_pendingStates->start(); });
        m_fetchUnanswered = CupsWaitLimit::serverSilent();
        m_fetchRefusal = CupsWaitLimit::refusal();
        m_fetchUnreachable = CupsWaitLimit::unreachable();
        m_fetchUnreadable = ppd->unreadable();
        m_fetchFailure = ppd->failure();
        if (m_fetchUnreadable) {
            // Shown as the listing shows it; the change tells the user now.
            m_unread.insert(name);
            m_toldUnread.insert(name);
            tblPrinters->setItem(currentRow, 2, new QTableWidgetItem(stateText(name, QString())));
        }
        if (!ppd->ppd() || m_fetchUnanswered)
            m_pendingStates->discard();
        if (ppd->ppd() && (!m_unread.contains(name) || CupsQueues::isMakerPPD(ppd->ppd()))) {
            currentOptionModel = new OptionModel;
            OptionModel::loadFromPPD(ppd->ppd(), currentOptionModel);
            currentOptionModel->setPrinterName(name);
            m_unread.remove(name);
            m_toldUnread.remove(name);
            m_changePpd = std::move(ppd);
        }
    }
    if (!currentOptionModel) {
        m_pendingStates->discard();
        lblRootWarning->hide();
    }
    currentProfilePath = currentOptionModel ? userSettingsDir + currentOptionModel->printerName()
                                                  + QLatin1String(".cfg")
                                            : QString();
}

// ---- Installable options ----------------------------------------------------

void PrinterTab::connectComboBox(ComboBoxEx *combo)
{
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(combo, SIGNAL(currentIndexChanged(int)), this, SLOT(markOption(int)), Qt::UniqueConnection);
    connect(combo, SIGNAL(currentIndexChanged(int)), this, SLOT(checkForChanges(int)), Qt::UniqueConnection);
    connect(combo, SIGNAL(currentIndexChanged(int)), this, SLOT(enableOptions()), Qt::UniqueConnection);
    connect(combo, SIGNAL(currentIndexChanged(int)), m_parentDialog, SLOT(setConstraints()), Qt::UniqueConnection);
}

void PrinterTab::connectCheckBox(QCheckBox *box)
{
    connect(box, SIGNAL(stateChanged(int)), this, SLOT(markOption(int)), Qt::UniqueConnection);
    connect(box, SIGNAL(stateChanged(int)), this, SLOT(checkForChanges(int)), Qt::UniqueConnection);
    connect(box, SIGNAL(stateChanged(int)), this, SLOT(enableOptions()), Qt::UniqueConnection);
    connect(box, SIGNAL(stateChanged(int)), m_parentDialog, SLOT(setConstraints()), Qt::UniqueConnection);
}

void PrinterTab::removeInstalledControls()
{
    QList<QWidget *> controls = m_bindings.values();
    for (QWidget *caption : m_captions.values()) {
        if (!controls.contains(caption))
            controls.append(caption);
    }
    // Later, not now: the control whose signal led here may still be emitting.
    for (QWidget *control : qAsConst(controls)) {
        control->disconnect();
        control->hide();
        optionsGrid->removeWidget(control);
        control->deleteLater();
    }
    m_bindings.clear();
    m_captions.clear();
    m_customMarks.clear();
    m_unsureShown.clear();
    nextGridRow = 0;
}

void PrinterTab::buildInstalledOptions()
{
    if (!currentOptionModel)
        return;
    removeInstalledControls();
    QWidget *area = optionsGrid->parentWidget();
    const QString margin = QStringLiteral("margin-bottom: 8px");
    for (const zOption *option : currentOptionModel->installableOptions()) {
        const QString keyword = option->keyword();
        if (option->findChoice(QStringLiteral("False")) && option->findChoice(QStringLiteral("True"))) {
            auto *box = new QCheckBox(option->text(), area);
            box->setAccessibleName(QLatin1String("chkBx") + keyword);
            box->setStyleSheet(margin);
            optionsGrid->addWidget(box, nextGridRow++, 0, 1, 1, Qt::AlignLeft);
            m_bindings.insert(keyword, box);
            m_captions.insert(keyword, box);
        } else {
            auto *label = new QLabel(area);
            label->setAccessibleName(QLatin1String("lbl") + keyword);
            auto *combo = new ComboBoxEx(area);
            combo->setAccessibleName(QLatin1String("cmbBx") + keyword);
            combo->setStyleSheet(margin);
            optionsGrid->addWidget(label, nextGridRow, 0, Qt::AlignLeft | Qt::AlignBottom);
            optionsGrid->addWidget(combo, nextGridRow + 1, 0, Qt::AlignLeft | Qt::AlignTop);
            nextGridRow += 2;
            m_bindings.insert(keyword, combo);
            m_captions.insert(keyword, label);
        }
    }
}

void PrinterTab::reloadPage()
{
    blockAllSignals(true);
    buildInstalledOptions();
    // The new controls stay quiet too until the reload is done: greying may
    // move one, which must neither count as a change nor start a pass.
    blockAllSignals(true);
    initTabName();
    m_customMarks.clear();
    clearConstraintMarks();
    applyOptionStates();
    showInstalledOptionsLabel();
    loadOptions();
    markAllOptions();
    connectOptionSignals();
    saveDeviceSettings();
    enableOptions();
    blockAllSignals(false);
}

QString PrinterTab::deviceValue(QWidget *control)
{
    if (const QCheckBox *box = qobject_cast<QCheckBox *>(control))
        return box->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    if (const ComboBoxEx *combo = qobject_cast<ComboBoxEx *>(control))
        return combo->currentText();
    return QString();
}

void PrinterTab::saveDeviceSettings()
{
    for (const auto &entry : m_bindings)
        deviceSnapshot.insert(entry.first, deviceValue(entry.second));
    deviceSettingsChanged = false;
    lblRootWarning->hide();
}

void PrinterTab::checkForChanges(int)
{
    deviceSettingsChanged = false;
    for (const auto &entry : m_bindings) {
        const QString saved = deviceSnapshot.value(entry.first);
        if (!deviceSnapshot.contains(entry.first))
            deviceSnapshot.insert(entry.first, saved);
        if (deviceValue(entry.second) != saved)
            deviceSettingsChanged = true;
    }
    lblRootWarning->setVisible(deviceSettingsChanged);
}

void PrinterTab::holdUnsureDevice()
{
    m_unsureShown.clear();
    for (const auto &entry : m_bindings)
        m_unsureShown.insert(entry.first, deviceValue(entry.second));
}

void PrinterTab::showHeldDevice(const QHash<QString, QString> &held)
{
    if (!currentOptionModel)
        return;
    blockAllSignals(true);
    QHash<QString, QString> heldShown;
    for (const auto &entry : m_bindings) {
        zOption *option = currentOptionModel->option(entry.first);
        zChoice *choice = option ? option->findChoice(held.value(entry.first)) : nullptr;
        auto *box = qobject_cast<QCheckBox *>(entry.second);
        auto *combo = qobject_cast<ComboBoxEx *>(entry.second);
        if (!choice) {
            heldShown.insert(entry.first, deviceSnapshot.value(entry.first));
            continue;
        }
        heldShown.insert(entry.first, box ? choice->keyword() : choice->text());
        option->setDefaultChoice(choice);
        // Changed by the user while CUPS was silent: the edit stays, as a
        // change to apply.
        const auto shown = m_unsureShown.constFind(entry.first);
        if (shown != m_unsureShown.constEnd() && deviceValue(entry.second) != shown.value())
            continue;
        option->setCurrentChoice(choice);
        if (box)
            box->setChecked(choice->keyword() == QLatin1String("True"));
        else if (combo)
            combo->setCurrentIndex(combo->findText(choice->text(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    m_unsureShown.clear();
    saveDeviceSettings();
    deviceSnapshot = heldShown;
    checkForChanges(0);
    enableOptions();
    blockAllSignals(false);
}

void PrinterTab::showInstalledOptionsLabel()
{
    installedOptionsLabel->setEnabled(true);
    installedOptionsLabel->setText(tr("Installed options"));
}

void PrinterTab::clearInstalledOptions()
{
    // No row stays current without a model, so that a click on the printer's
    // row chooses it again. Quietly: nothing is chosen by this.
    const bool tableBlocked = tblPrinters->blockSignals(true);
    tblPrinters->setCurrentCell(-1, -1);
    tblPrinters->blockSignals(tableBlocked);
    tblPrinters->clearSelection();
    // A click that led here selects its row after its handlers have run.
    QTimer::singleShot(0, tblPrinters, [table = tblPrinters] {
        if (!table->currentItem())
            table->clearSelection();
    });
    removeInstalledControls();
    tblPrinters->verticalScrollBar()->setValue(0);
    installedOptionsLabel->setEnabled(false);
}
