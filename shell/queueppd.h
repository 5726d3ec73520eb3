#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "cupsconnection.h"

class PpdFile;
struct ppd_file_s;
typedef struct ppd_file_s ppd_file_t;

// A queue's PPD fetched from CUPS and opened; it is closed when the object goes.
class QueuePpd
{
public:
    // Without a connection the fetch opens one of its own. The download gets
    // the usual time of a request, or less when `deadline` comes sooner.
    explicit QueuePpd(const QString &queueName, CupsConnection *connection = nullptr);
    QueuePpd(const QString &queueName, CupsConnection *connection, const QDeadlineTimer &deadline);
    ~QueuePpd();
    QueuePpd(const QueuePpd &) = delete;
    QueuePpd &operator=(const QueuePpd &) = delete;

    // Null when CUPS gave no PPD or it did not open.
    ppd_file_t *ppd() const;
    // Whether CUPS answered: with the PPD, or that it has none for the queue
    // (a queue it does not know, or one without a PPD). A refusal or no
    // answer says nothing about the queue, and the action is told so; a
    // failure of ours (Failed) is not told to it.
    CupsReply reply() const { return m_reply; }
    // CUPS sent the whole PPD, and it does not open as one.
    bool unreadable() const { return m_unreadable; }
    // Why our side could not take the PPD in (reply() Failed); empty otherwise.
    QString failure() const { return m_failure; }
    // Keywords of the options of the PPD's top-level groups, in PPD order.
    QStringList topLevelKeywords() const;

private:
    CupsReply m_reply = CupsReply::Unanswered;
    bool m_unreadable = false;
    QString m_failure;
    std::unique_ptr<PpdFile> m_file;
};

// What Apply needs to know of a queue's PPD, read from a fresh copy that is
// closed and deleted before the caller sees the result.
struct QueueOptions
{
    struct Option
    {
        QString keyword;
        QStringList choices;
        // The PPD declares a custom form: values beyond the choices are valid.
        bool custom = false;
        // The queue's default choice, as the PPD CUPS serves says.
        QString defaultChoice;
    };
    // Whether CUPS answered at all (QueuePpd::reply).
    CupsReply reply = CupsReply::Unanswered;
    // CUPS gave a PPD that opened.
    bool fetched = false;
    // CUPS gave a whole PPD that does not open (QueuePpd::unreadable).
    bool unreadable = false;
    // Why our side could not take it in (QueuePpd::failure).
    QString failure;
    // ...and it is the maker's.
    bool maker = false;
    // Its model name; null when it has none.
    QString model;
    // The options of the PPD's top-level groups, in PPD order.
    QList<Option> options;

    static QueueOptions fetch(const QString &queueName);
    // The same, from a copy the action already fetched.
    static QueueOptions read(const QueuePpd &copy);
    // Whether `value` may be given for the option.
    static bool accepts(const Option &option, const QString &value);
};
