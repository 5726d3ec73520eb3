#pragma once

#include "cupsqueues_fixture.h"
#include "globals.h"
#include "testfiles.h"
#include "veldialog.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// What a main-dialog test needs: a HOME of its own (lpoptions keeps a user's
// defaults there), a fresh per-user directory with the consent question
// answered, and test queues removed again afterwards.
class DialogTestEnv
{
public:
    DialogTestEnv() { qputenv("HOME", m_home.path().toUtf8()); }

    // Call from init(): a new per-user directory for each test function.
    void start(const QString &prefix)
    {
        static int round = 0;
        qputenv("USER", QStringLiteral("%1-%2-%3").arg(prefix).arg(QCoreApplication::applicationPid()).arg(++round).toUtf8());
        userDir = perUserDirectory();
        QDir().mkpath(userDir);
        writeBytes(userDir + QLatin1String("Settings"), "Telemetry=False\n");
        queues.reset(new TestQueues);
    }

    // Call from cleanup().
    void finish()
    {
        queues.reset();
        QFile::setPermissions(userDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(userDir).removeRecursively();
    }

    static QString fixture(const QString &name)
    {
        return qEnvironmentVariable("QB_FIXTURES") + QLatin1String("/queues/") + name;
    }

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

    static QString defaultsOf(const QString &queue)
    {
        QString out;
        TestQueues::run(QStringLiteral("lpoptions"), {QStringLiteral("-p"), queue}, &out);
        return out;
    }

    QString userDir;
    std::unique_ptr<TestQueues> queues;

private:
    QTemporaryDir m_home;
};
