#pragma once

#include <QDialog>
#include <QList>
#include <QSet>

class AboutDialog;
class ConstraintPass;
class GeneralTab;
class OptionMap;
class ImagingTab;
class JobTab;
class OptionCollector;
class PrinterTab;
class PublishingTab;
class ProfileDialog;
class ProfileSaveDialog;
class QTXTab;
class QDialogButtonBox;
class QPushButton;
class Tab;
class UserLoginTab;
class VelTabWidget;

// The application's main window: the option pages as tabs, the constraint
// passes over them, and Apply/OK.
class VelDialog : public QDialog
{
    Q_OBJECT

public:
    // When the printers are listed: during construction, or once the shown
    // window has been painted (so the user sees it at once).
    enum class Listing { Now, AfterShown };
    explicit VelDialog(QWidget *parent = nullptr, Listing listing = Listing::Now);
    ~VelDialog() override;

    QList<Tab *> pageList() const { return pages; }
    VelTabWidget *tabs() const { return tabWidget; }

public slots:
    bool writeTolpoptions();
    void setConstraints();
    void toggleColorMode();
    void accept() override;
    void unselectPrinters();
    void slotButtonApply();
    void printerChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);
    void profileChanged();

protected:
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent *event) override;

private:
    // The prompt finishes a privileged apply and decides whether OK may close.
    friend class PasswordPrompt;
    void requestPrivilegedWrite();
    void runPasswordPrompt(const QString &args);
    void showAbout();
    void savePrinterTabSettings();

    void listPrintersWhenPainted();
    void updateTabEnabled(Tab *page);
    void styleTabs();
    void checkPrintersChanged();
    QSet<QString> installedPrinterSet() const;
    void showSuccess();
    void showWriteError();
    // Once per action, however many of its parts found the server silent.
    void reportSilentServer();
    void printerReplaced();
    void dropPrinterWithNotice();
    void setApplyButtonsEnabled(bool enabled);
    void cleanAppPrintSettings(const OptionMap &options);

    bool closeAllowed = true;
    bool listingPending = false;
    bool applying = false;
    QPushButton *saveAsButton;
    QPushButton *profilesButton;
    VelTabWidget *tabWidget;
    QDialogButtonBox *buttonBox;
    QPushButton *logoButton;
    QList<Tab *> pages;
    OptionCollector *optionCollector;
    ConstraintPass *constraintPass;
    bool printerSwitchInProgress = false;
    PrinterTab *printerTab;
    GeneralTab *generalTab;
    PublishingTab *publishingTab;
    ImagingTab *imagingTab;
    JobTab *jobTab;
    QTXTab *qtxTab;
    UserLoginTab *userLoginTab;
    AboutDialog *aboutDialog = nullptr;
    ProfileDialog *profileDialog;
    ProfileSaveDialog *profileSaveDialog;
};
