#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Keyword-to-value map that keeps insertion order, so settings files come out
// in a stable order and repeated keys keep the order they were added in.
class OptionMap
{
public:
    typedef QPair<QString, QString> Entry;
    typedef QList<Entry>::const_iterator const_iterator;

    // Sets the key's value: the first entry of the key takes it, later ones go.
    void insert(const QString &key, const QString &value);
    // Adds an entry beside any entry of the same key.
    void insertMulti(const QString &key, const QString &value);
    // insert() for every entry of `other`, in its order.
    void unite(const OptionMap &other);
    // insertMulti() for every entry of `other`, in its order.
    void append(const OptionMap &other);
    void remove(const QString &key);

    bool contains(const QString &key) const;
    // The value added last for the key.
    QString value(const QString &key, const QString &defaultValue = QString()) const;
    QStringList values(const QString &key) const;
    QStringList keys() const;
    QList<Entry> entries() const { return m_entries; }
    int size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear() { m_entries.clear(); }

    const_iterator begin() const { return m_entries.constBegin(); }
    const_iterator end() const { return m_entries.constEnd(); }

    bool operator==(const OptionMap &other) const { return m_entries == other.m_entries; }
    bool operator!=(const OptionMap &other) const { return !(*this == other); }

private:
    QList<Entry> m_entries;
};
