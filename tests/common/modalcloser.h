#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

// Closes every modal message box that opens while it lives and records
// "title|text" of each (and its details apart), so code that runs
// QMessageBox::exec() does not hang.
class ModalCloser : public QObject
{
public:
    explicit ModalCloser(QObject *parent = nullptr)
        : QObject(parent)
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // A window the hook took care of is left alone until it closes.
            if (modal && modal == m_handled)
                return;
            if (modal && onModal && onModal(modal)) {
                m_handled = modal;
                return;
            }
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                seen.append(box->windowTitle() + QLatin1Char('|') + box->text());
                details.append(box->detailedText());
                box->done(QMessageBox::Ok);
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                seen.append(QLatin1String("dialog|") + dialog->windowTitle());
                details.append(QString());
                dialog->reject();
            }
        });
        m_timer.start();
    }

    QStringList seen;
    // What each message box of `seen` holds behind "Show Details...", in turn;
    // empty for none and for a dialog.
    QStringList details;
    // Offered every modal window first, once each; returns true when it took
    // care of it (answer it through queued calls: the closer's timer does not
    // fire again while its own callback runs).
    std::function<bool(QWidget *)> onModal;

private:
    QTimer m_timer;
    QPointer<QWidget> m_handled;
};
