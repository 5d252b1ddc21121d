/*
 * Records table edits as undoable steps: the table reports each change to this recorder, which
 * appends it to the open step and ignores it when none is open. BeginStep and EndStep nest by
 * depth, so only the outermost pair opens and closes a step; HistoryStep pairs them by scope. Undo
 * and Redo move a step between the two stacks by replaying its changes backwards while that replay
 * is recorded as the opposite step. savedAt_ tracks the undo depth matching the saved file, and
 * stack changes call the changed callback.
 */
#include "ChangeHistory.h"

#include <utility>

ChangeHistory::ChangeHistory(MappingTable& table, ModifiedFlag& modified, Bounds bounds)
    : table_(table), modified_(modified), bounds_(bounds) {
    // The destructor unregisters it again, so the table is not left holding a destroyed recorder.
    table_.SetRecorder(this);
}

ChangeHistory::~ChangeHistory() {
    table_.SetRecorder(nullptr);
}

void ChangeHistory::BeginStep(const std::string& name) {
    // Only the outermost call opens a step and takes the selection before it; nested calls only
    // raise depth_.
    if (depth_++ == 0) {
        open_ = std::make_unique<Step>();
        open_->name = name;
        open_->selectionBefore = table_.GetSelectionEx();
    }
}

void ChangeHistory::EndStep() {
    // An EndStep without an open step does nothing; inner calls only lower depth_.
    if (depth_ == 0 || --depth_ > 0) {
        return;
    }
    std::unique_ptr<Step> step = std::move(open_);
    if (step->changes.empty()) {
        return; // a refused value, a command that changed nothing
    }
    step->selectionAfter = table_.GetSelectionEx();
    // A kept step ends the redo path, so the redo steps' bytes are taken off before they are
    // dropped.
    for (const Step& undone : redo_) {
        bytes_ -= undone.bytes;
    }
    redo_.clear();
    bytes_ += step->bytes;
    undo_.push_back(std::move(*step));
    // Saved at 3 steps, two undos leave 1; the new step makes 2, and a savedAt_ of 2 or 3 can no
    // longer be reached, so it becomes -1, while savedAt_ 1 stays.
    if (savedAt_ >= static_cast<long>(undo_.size())) {
        savedAt_ = -1; // the saved state was undone, and this step replaces its redo
    }
    KeepWithinBounds();
    Changed();
}

void ChangeHistory::KeepWithinBounds() {
    // Drops from the front until both bounds hold, but the byte bound never removes the last step;
    // each drop brings the saved position one step nearer, and dropping the saved state itself
    // (savedAt_ 0) makes it -1.
    while (undo_.size() > bounds_.steps || (bytes_ > bounds_.bytes && undo_.size() > 1)) {
        bytes_ -= undo_.front().bytes;
        undo_.pop_front();
        savedAt_ = savedAt_ > 0 ? savedAt_ - 1 : -1;
    }
}

std::size_t ChangeHistory::BytesOf(const Change& change) {
    // Short texts live inside the string itself; longer ones on the heap.
    const auto heapBytes = [](const std::string& text) {
        // A capacity at or above the string object's size is counted as a heap block plus its
        // terminator; below that the text is taken as held inline and adds nothing.
        return text.capacity() >= sizeof(std::string) ? text.capacity() + 1 : 0;
    };
    std::size_t bytes = sizeof(Change);
    if (const auto* cell = std::get_if<CellChange>(&change)) {
        bytes += heapBytes(cell->text);
    } else if (const auto* removal = std::get_if<RowsRemoval>(&change)) {
        for (const auto& row : removal->rows) {
            // Each removed row counts its pointer and the row object it points to, then its texts'
            // heap bytes.
            bytes += sizeof(row) + sizeof(MappingTable::Row);
            for (const std::string& text : *row) {
                bytes += heapBytes(text);
            }
        }
    }
    return bytes;
}

void ChangeHistory::Changed() const {
    if (changed_) {
        changed_();
    }
}

std::string ChangeHistory::UndoName() const {
    return undo_.empty() ? std::string() : undo_.back().name;
}

std::string ChangeHistory::RedoName() const {
    return redo_.empty() ? std::string() : redo_.back().name;
}

ChangeHistory::Step ChangeHistory::Revert(Step step) {
    // The reverse step restores, when it is reverted in turn, the selection this one
    // ended with, and the other way round.
    Step reverse;
    reverse.name = step.name;
    reverse.selectionBefore = step.selectionAfter;
    reverse.selectionAfter = step.selectionBefore;
    // open_ and depth_ are set as for an open step, so the changes the table reports during the
    // replay go into the reverse step, and TakeBack refuses to run inside it.
    open_ = std::make_unique<Step>();
    depth_ = 1;
    {
        MappingTable::Batch batch(table_);
        // Newest first, so a cell changed twice in the step ends with the text it had before the
        // first change.
        for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
            if (auto* cell = std::get_if<CellChange>(&*change)) {
                table_.SetCellEx(cell->column, cell->row, std::move(cell->text));
            } else if (auto* insert = std::get_if<RowsInsert>(&*change)) {
                table_.RemoveRowsAt(insert->row, insert->count);
            } else if (auto* removal = std::get_if<RowsRemoval>(&*change)) {
                table_.InsertRows(removal->row, std::move(removal->rows));
            } else if (auto* select = std::get_if<SelectionChange>(&*change)) {
                table_.SetSelection(select->selection);
            }
        }
        // The step's starting selection is restored last, after every change.
        table_.SetSelection(step.selectionBefore);
    }
    reverse.changes = std::move(open_->changes);
    reverse.bytes = open_->bytes;
    open_.reset();
    depth_ = 0;
    return reverse;
}

void ChangeHistory::Undo() {
    TakeBack(undo_, redo_);
}

void ChangeHistory::Redo() {
    TakeBack(redo_, undo_);
}

void ChangeHistory::TakeBack(std::deque<Step>& from, std::deque<Step>& to) {
    if (from.empty() || depth_ > 0) {
        return;
    }
    Step step = std::move(from.back());
    from.pop_back();
    bytes_ -= step.bytes;
    to.push_back(Revert(std::move(step)));
    bytes_ += to.back().bytes;
    // Only a push onto the undo stack, that is a Redo, is trimmed; the redo stack is never trimmed
    // here.
    if (&to == &undo_) {
        KeepWithinBounds();
    }
    FollowSavedState();
    Changed();
}

void ChangeHistory::FollowSavedState() {
    // Modified unless the undo stack is exactly as deep as at the save; savedAt_ -1 never matches.
    modified_.SetModified(savedAt_ != static_cast<long>(undo_.size()));
}

void ChangeHistory::Clear(bool saved) {
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
    open_.reset();
    depth_ = 0;
    // savedAt_ 0 makes the empty undo stack the saved state, so undoing every later step clears
    // the modified flag.
    savedAt_ = saved ? 0 : -1;
    Changed();
}

void ChangeHistory::MarkSaved() {
    savedAt_ = static_cast<long>(undo_.size());
}

void ChangeHistory::Record(Change change) {
    // Reached only through the recorder methods, each of which checks open_ first.
    open_->bytes += BytesOf(change);
    open_->changes.push_back(std::move(change));
}

void ChangeHistory::CellChanged(int column, int row, std::string before) {
    if (open_) {
        Record(CellChange{column, row, std::move(before)});
    }
}

void ChangeHistory::RowsInserted(int row, int count) {
    if (open_) {
        Record(RowsInsert{row, count});
    }
}

void ChangeHistory::RowsRemoved(int row, MappingTable::Rows rows) {
    if (open_) {
        Record(RowsRemoval{row, std::move(rows)});
    }
}

void ChangeHistory::SelectionChanged(const Selection& before) {
    if (open_) {
        Record(SelectionChange{before});
    }
}

HistoryStep::HistoryStep(ChangeHistory* history, const std::string& name) : history_(history) {
    if (history_) {
        history_->BeginStep(name);
    }
}

HistoryStep::~HistoryStep() {
    if (history_) {
        history_->EndStep();
    }
}
