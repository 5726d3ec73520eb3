#pragma once

#include "cupsqueues_fixture.h"
#include "printertab.h"
#include "userdirtestenv.h"
#include "veldialog.h"

#include <QComboBox>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

// What a main-dialog test needs: the per-user environment and the helpers
// that find and drive the dialog's controls.
class DialogTestEnv : public UserDirTestEnv
{
public:
    // The Printer page's list; other pages hold tables of their own.
    static QTableWidget *printerTable(VelDialog &dialog)
    {
        for (QTableWidget *table : dialog.findChildren<QTableWidget *>()) {
            if (table->accessibleName() == QLatin1String("tblPrinters"))
                return table;
        }
        return nullptr;
    }

    static int rowOf(VelDialog &dialog, const QString &queue)
    {
        QTableWidget *table = printerTable(dialog);
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->text() == queue)
                return row;
        }
        return -1;
    }

    // Chooses the queue's row as a click would; false when it is not listed.
    static bool choose(VelDialog &dialog, const QString &queue)
    {
        const int row = rowOf(dialog, queue);
        if (row < 0)
            return false;
        printerTable(dialog)->setCurrentCell(row, 0);
        return true;
    }

    static QComboBox *combo(VelDialog &dialog, const QString &accessibleName)
    {
        for (QComboBox *box : dialog.findChildren<QComboBox *>()) {
            if (box->accessibleName() == accessibleName)
                return box;
        }
        return nullptr;
    }

    static QPushButton *button(VelDialog &dialog, const QString &text)
    {
        for (QPushButton *push : dialog.findChildren<QPushButton *>()) {
            if (push->text() == text)
                return push;
        }
        return nullptr;
    }

    // Lets the event loop carry out what the last action left for after it:
    // its boxes (closed by a ModalCloser) and the printer check beside it.
    static bool settle(VelDialog &dialog, int timeoutMs = 60000)
    {
        QElapsedTimer clock;
        clock.start();
        do {
            QTest::qWait(20);
        } while (dialog.hasPendingWork() && clock.elapsed() < timeoutMs);
        return !dialog.hasPendingWork();
    }

    static QString defaultsOf(const QString &queue)
    {
        QString out;
        TestQueues::run(QStringLiteral("lpoptions"), {QStringLiteral("-p"), queue}, &out);
        return out;
    }

    // keyword -> the marked default of each option `lpoptions -p QUEUE -l` lists.
    static QMap<QString, QString> listedDefaultsOf(const QString &queue)
    {
        QString out;
        TestQueues::run(QStringLiteral("lpoptions"), {QStringLiteral("-p"), queue, QStringLiteral("-l")}, &out);
        QMap<QString, QString> defaults;
        for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString keyword = line.section(QLatin1Char('/'), 0, 0);
            for (const QString &choice : line.section(QLatin1String(": "), 1).split(QLatin1Char(' '))) {
                if (choice.startsWith(QLatin1Char('*')))
                    defaults.insert(keyword, choice.mid(1));
            }
        }
        return defaults;
    }
};
