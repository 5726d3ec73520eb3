#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Closes every modal message box that opens while it lives and records
// "title|text" of each, so code that runs QMessageBox::exec() does not hang.
class ModalCloser : public QObject
{
public:
    explicit ModalCloser(QObject *parent = nullptr)
        : QObject(parent)
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                seen.append(box->windowTitle() + QLatin1Char('|') + box->text());
                box->done(QMessageBox::Ok);
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                seen.append(QLatin1String("dialog|") + dialog->windowTitle());
                dialog->reject();
            }
        });
        m_timer.start();
    }

    QStringList seen;

private:
    QTimer m_timer;
};
