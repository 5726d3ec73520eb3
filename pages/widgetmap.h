#pragma once

#include <QList>
#include <QPair>

// A small map that keeps insertion order, so every walk over a page's controls
// is the same from run to run. Pages hold a handful of entries; a linear
// search is all it needs.
template <typename Key, typename Value>
class InsertionMap
{
public:
    typedef QPair<Key, Value> Entry;
    typedef typename QList<Entry>::const_iterator const_iterator;

    // Replaces the value of an existing key in place, else appends.
    void insert(const Key &key, const Value &value)
    {
        for (Entry &entry : m_entries) {
            if (entry.first == key) {
                entry.second = value;
                return;
            }
        }
        m_entries.append(Entry(key, value));
    }
    void remove(const Key &key)
    {
        for (int i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).first == key) {
                m_entries.removeAt(i);
                return;
            }
        }
    }
    bool contains(const Key &key) const
    {
        for (const Entry &entry : m_entries) {
            if (entry.first == key)
                return true;
        }
        return false;
    }
    Value value(const Key &key, const Value &defaultValue = Value()) const
    {
        for (const Entry &entry : m_entries) {
            if (entry.first == key)
                return entry.second;
        }
        return defaultValue;
    }
    // The first key holding `value`, or a default-constructed key.
    Key key(const Value &value) const
    {
        for (const Entry &entry : m_entries) {
            if (entry.second == value)
                return entry.first;
        }
        return Key();
    }
    QList<Value> values() const
    {
        QList<Value> result;
        for (const Entry &entry : m_entries)
            result.append(entry.second);
        return result;
    }
    int size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    void clear() { m_entries.clear(); }
    const_iterator begin() const { return m_entries.constBegin(); }
    const_iterator end() const { return m_entries.constEnd(); }

private:
    QList<Entry> m_entries;
};
