#pragma once

#include "model/EditContext.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class ChangeHistory;

// How much a change history keeps at most.
struct HistoryBounds {
    std::size_t steps = 1000;
    std::size_t bytes = std::size_t{256} << 20; // 256 MiB
};

// One step for as long as it lives; nothing when there is no history.
class HistoryStep {
  public:
    HistoryStep(ChangeHistory* history, const std::string& name);
    ~HistoryStep();
    HistoryStep(const HistoryStep&) = delete;
    HistoryStep& operator=(const HistoryStep&) = delete;

  private:
    ChangeHistory* history_;
};

// The change history behind Undo and Redo. It holds what each step changed (old cell
// texts, the rows taken out, selections), never copies of the table: a step that inserts
// or removes 10,000 rows holds their pointers. Each user command is one step; a step
// that changed nothing is not kept. The oldest steps are dropped first once there are
// more than its bound of steps, or once the texts they hold (cells and rows taken out,
// undo and redo together) pass its bound of bytes; the latest step is always kept.
class ChangeHistory : private TableChangeRecorder {
  public:
    using Bounds = HistoryBounds;

    ChangeHistory(MappingTable& table, ModifiedFlag& modified, Bounds bounds = {});
    ~ChangeHistory() override;
    ChangeHistory(const ChangeHistory&) = delete;
    ChangeHistory& operator=(const ChangeHistory&) = delete;

    // Opens a step named for its command ("Paste", "Delete row"); steps opened inside an
    // open one belong to it.
    void BeginStep(const std::string& name);
    void EndStep();

    [[nodiscard]] bool CanUndo() const { return !undo_.empty(); }
    [[nodiscard]] bool CanRedo() const { return !redo_.empty(); }
    std::string UndoName() const;
    std::string RedoName() const;
    void Undo();
    void Redo();

    // A new or opened document: no steps. An opened one is the saved state.
    void Clear(bool saved);
    // Told whenever what Undo and Redo would do has changed.
    void SetChangedCallback(std::function<void()> changed) { changed_ = std::move(changed); }
    // The table is as the file now holds it.
    void MarkSaved();

  private:
    struct CellChange {
        int column;
        int row;
        std::string text;
    };
    struct RowsInsert {
        int row;
        int count;
    };
    struct RowsRemoval {
        int row;
        MappingTable::Rows rows;
    };
    struct SelectionChange {
        Selection selection;
    };
    using Change = std::variant<CellChange, RowsInsert, RowsRemoval, SelectionChange>;
    struct Step {
        std::string name;
        std::vector<Change> changes; // in the order they were made
        Selection selectionBefore;   // restored when the step is reverted
        Selection selectionAfter;    // restored when its reverse is reverted
        std::size_t bytes = 0;       // what its changes hold, roughly
    };

    void CellChanged(int column, int row, std::string before) override;
    void RowsInserted(int row, int count) override;
    void RowsRemoved(int row, MappingTable::Rows rows) override;
    void SelectionChanged(const Selection& before) override;

    // Takes a step back (or forward): its changes are reverted in reverse order, and
    // what that reverting changes is recorded as the step that goes the other way.
    Step Revert(Step step);
    // Undo (from the undo stack to the redo stack) or Redo (the other way).
    void TakeBack(std::deque<Step>& from, std::deque<Step>& to);
    void FollowSavedState();
    // Drops the oldest undo steps beyond the bounds.
    void KeepWithinBounds();
    static std::size_t BytesOf(const Change& change);
    void Record(Change change); // into the open step

    void Changed() const;

    MappingTable& table_;
    ModifiedFlag& modified_;
    Bounds bounds_;
    std::size_t bytes_ = 0; // held by the steps of both stacks
    std::function<void()> changed_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    std::unique_ptr<Step> open_; // the step being recorded
    int depth_ = 0;
    // How many steps back the saved state is, counted on the undo stack; -1 when it is no
    // longer reachable (or the document has none, a new one).
    long savedAt_ = -1;
};
