#pragma once

#include "queueppd.h"
#include "tab.h"

#include <QHash>
#include <QSet>

#include <memory>
#include <thread>

class PrinterStates;
class QGridLayout;
class QLabel;
class QPushButton;
class QTableWidget;

// The first page: the maker's CUPS queues; choosing one makes its option model
// current. Below the queues, the chosen printer's installable options: they are
// not applied with lpoptions but, when changed, through the privileged helper
// tool, so the page remembers what they were at the last load or write.
class PrinterTab : public Tab
{
    Q_OBJECT

public:
    // With `listLater` the queue table stays empty, saying that it is being
    // read, until listPrinters(): the window can be shown first.
    explicit PrinterTab(QWidget *parent, bool listLater = false);
    ~PrinterTab() override;

    void initTabName() override;
    void createWidgets() override;
    QIcon tabIcon() override;
    QIcon constraintTabIcon() override;
    void connectComboBox(ComboBoxEx *combo) override;
    void connectCheckBox(QCheckBox *box) override;
    bool isSupported() override;
    void reloadPage() override;
    void updateTexts() override;
    virtual void resetConstraintState();

    void buildInstalledOptions();
    // The controls' values become the snapshot; the root warning goes.
    void saveDeviceSettings();
    bool hasDeviceChanges() const { return deviceSettingsChanged; }
    void showInstalledOptionsLabel();
    void clearInstalledOptions();
    // Shows the installed options as CUPS holds them (keyword to choice), and
    // takes them as the unchanged state. A control the user changed since
    // holdUnsureDevice() keeps the user's value, as a change still to apply.
    void showHeldDevice(const QHash<QString, QString> &held);
    // A write whose outcome CUPS did not tell: the values shown now are the
    // ones it may or may not hold.
    void holdUnsureDevice();

    void refreshPrinterList();
    // The first listing of a page built with `listLater`.
    void listPrinters();
    QTableWidget *printerTable() const { return tblPrinters; }
    // The latest printer change found no model because CUPS did not answer.
    bool fetchUnanswered() const { return m_fetchUnanswered; }
    // Why the last PPD fetch got no answer: CUPS's refusal, or no server to
    // connect to at all.
    QString fetchRefusal() const { return m_fetchRefusal; }
    bool fetchUnreachable() const { return m_fetchUnreachable; }
    // The latest printer change got the whole PPD, and it does not open.
    bool fetchUnreadable() const { return m_fetchUnreadable; }
    // Why our own side could not take the latest change's PPD in; empty
    // when it did.
    QString fetchFailure() const { return m_fetchFailure; }
    // What the user hears of queues that could not be read; `details` gets
    // the longer list when the text names only the first few.
    static QString unreadText(const QStringList &queues, QString *details = nullptr);

    // The PPD the printer change read its model from, kept for the rest of
    // that change (its first visit checks the values against it); null once
    // released or when no model was read.
    const QueuePpd *fetchedPpd() const { return m_changePpd.get(); }
    void releaseFetchedPpd() { m_changePpd.reset(); }
    // Counts the listings that changed the rows: a printer check started
    // before the latest one compares against names no longer shown.
    quint64 listingGeneration() const { return m_listingGeneration; }

signals:
    // Something the user should hear once the current action is over.
    void reportRequested(const QString &text, const QString &details);
    // lpstat ran out of time: CUPS does not answer.
    void serverUnanswered();

public slots:
    void changePrinter(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void checkForChanges(int);

private slots:
    void retryListing();

private:
    // The status shown for a queue: lpstat's, unless its PPD could not be read.
    QString stateText(const QString &queue, const QString &lpstatText) const;
    void tellUnreadQueues();
    void tellUnanswered();
    void showListingState();
    void createPrinterTable();
    void sizePrinterColumns();
    void fillPrinterRows();
    void setHeaderTexts();
    void removeInstalledControls();
    // "True"/"False" for a check box, the shown text for a combo box.
    static QString deviceValue(QWidget *control);

    QTableWidget *tblPrinters = nullptr;
    QLabel *installedOptionsLabel = nullptr;
    QLabel *lblRootWarning = nullptr;
    QLabel *lblReadingPrinters = nullptr;
    QPushButton *butRetryListing = nullptr;
    QGridLayout *optionsGrid = nullptr;
    int nextGridRow = 0;
    QHash<QString, QString> deviceSnapshot;
    bool deviceSettingsChanged = false;
    // The values shown when a write's outcome stayed untold.
    QHash<QString, QString> m_unsureShown;
    bool m_fetchUnanswered = false;
    QString m_fetchRefusal;
    bool m_fetchUnreachable = false;
    bool m_fetchUnreadable = false;
    QString m_fetchFailure;

    std::unique_ptr<QueuePpd> m_changePpd;
    bool m_listingUnanswered = false;
    // What CUPS said when it refused the latest listing.
    QString m_listingRefusal;
    bool m_listingUnreadable = false;
    quint64 m_listingGeneration = 0;
    // Listed queues whose PPD did not come in time, and those the user heard of.
    QSet<QString> m_unread;
    QSet<QString> m_toldUnread;
    std::unique_ptr<PrinterStates> m_pendingStates;
    // Frees the model of the printer chosen before, while the next PPD is fetched.
    std::thread m_oldModelRelease;
    const bool m_listLater;
};

// Destroys the current option model and clears the pointer.
void dropCurrentOptionModel();
