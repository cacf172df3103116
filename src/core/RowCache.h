#pragma once
// The rows a dataset holds, without a database: the rows fetched so far and
// appended since, what became of each (inserted, modified with the key and
// the values it was read with, deleted), the current row with the at-start
// and at-end flags, the row being edited, and what is still to be written.
// core::Dataset reads the rows and writes them; this class only keeps them.
//
// Positions follow the navigator's rules: open() and first() stand on the
// first row with at-start set (and at-end too when there is none); a move
// that reaches a row clears both flags; the move that finds no row beyond
// the last (or before the first) sets at-end (at-start) and stays; last()
// sets at-end at once.
//
// Pending updates: in cached mode a post marks a changed row Modified,
// keeping the key it had when read (the database still holds the row under
// it) and the values as read; removing a row the database holds keeps it in
// the list of deletes. A row appended and removed again before it was
// written leaves nothing behind.

#include "core/fb/Value.h"
#include <QSet>
#include <functional>
#include <memory>
#include <vector>

namespace core {

class RowCache {
public:
    enum class Status { Unchanged, Inserted, Modified };
    enum class Mode { Browse, Edit, Insert };

    struct Row {
        std::vector<fb::Value> values;
        Status status = Status::Unchanged;
        fb::Value oldKey;                 // the key as the database holds it (modified and deleted rows)
        std::vector<fb::Value> oldValues; // the row as it was read (modified and deleted rows)
    };

    // Reads rows on at the end when a move needs one: true when it added any.
    using More = std::function<bool()>;

    // Forgets every row and stands open for rows of `columns` values, keyed
    // by column keyColumn (-1: the rows have no key).
    void open(int columns, int keyColumn);
    // Forgets every row and is closed.
    void close();
    // Forgets every row (and every pending update) and stays open, empty.
    void clear();
    bool isOpen() const { return open_; }

    int columnCount() const { return columns_; }
    int keyColumn() const { return keyCol_; }
    int rowCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    const Row& row(int i) const { return rows_.at(size_t(i)); }
    // The value at row, column; null outside the rows.
    fb::Value value(int row, int column) const;

    // A row as read from the database, added at the end.
    void addFetched(std::vector<fb::Value> values);
    // True when values have the key of a row this cache inserted (and was
    // told so by noteOwn()) since it was opened: the open cursor meets it again.
    bool isOwn(const std::vector<fb::Value>& values) const;
    // Row i has been written to the database as a new row.
    void noteOwn(int i);
    // Row i as the database holds it now: its values, nothing pending.
    void replace(int i, std::vector<fb::Value> values);

    int position() const { return cur_; } // -1 when empty
    bool atStart() const { return bof_; }
    bool atEnd() const { return eof_; }
    bool hasCurrent() const { return cur_ >= 0; }
    const Row& current() const { return rows_.at(size_t(cur_)); }
    void first();
    void last();
    // False (and at the end, or at the start) when there is no row to move to.
    bool next(const More& more);
    bool prior();
    // Makes row i (a fetched row) current, clearing both flags.
    void moveTo(int i);

    Mode mode() const { return mode_; }
    bool isEditing() const { return mode_ != Mode::Browse; }
    // A new row of the given values at the end becomes current (Insert).
    void append(std::vector<fb::Value> values);
    // The current row is edited; it is kept as it was for cancel() (Edit).
    void edit();
    // The row as it was before edit() (or as appended, for a new row).
    const Row& beforeEdit() const { return saved_; }
    // Sets a value of the current row.
    void set(int column, const fb::Value& value);
    // Ends Edit/Insert with the row kept in the cache to be written later:
    // a changed row the database holds becomes Modified.
    void postCached();
    // Ends Edit/Insert for a row written to the database already.
    void postWritten();
    enum class Cancelled { Nothing, NewRowRemoved, RowRestored };
    // Drops the edit: a new row goes, an edited one is as before edit().
    Cancelled cancel();
    // Removes the current row (not while editing); with keepDelete a row the
    // database holds is kept as a delete to be written. Returns its index.
    int remove(bool keepDelete);
    // The current row is no longer in the database: it goes, and nothing is
    // left to write for it. Returns its index.
    int vanished();

    // The deletes to write, and the rows to insert or update, in their order.
    const std::vector<Row>& deletes() const { return deleted_; }
    std::vector<int> changedRows() const;
    // The deletes reached the database.
    void deletesWritten() { deleted_.clear(); }
    // Row i reached the database: nothing is pending for it.
    void written(int i);
    // Pending deletes, inserted or modified rows, or a row being edited.
    bool hasPendingUpdates() const;
    // The key under which the database holds the current row (its old key
    // when a cached change moved it); null without a current row or key.
    fb::Value storedKey() const;
    // Forgets every pending update (the rows themselves stay as they are).
    void dropUpdates();

    // The rows and the position as they stand now.
    class Saved;
    std::shared_ptr<const Saved> save() const;
    // Puts saved rows back (in Browse), when both this cache and the saved
    // one are open; false otherwise, and nothing changes.
    bool restore(const Saved& saved);

private:
    int removeAt(int i);

    std::vector<Row> rows_;
    std::vector<Row> deleted_; // cached deletes of rows the database holds
    QSet<QString> ownKeys_;    // keys this cache inserted since it was opened
    int columns_ = 0;
    int keyCol_ = -1;
    bool open_ = false;
    int cur_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    Mode mode_ = Mode::Browse;
    Row saved_; // the row before edit()
};

} // namespace core
