#include "TableCheck.h"

#include "model/GroupAddress.h"
#include "model/RequiredCells.h"
#include "model/StorableText.h"
#include "model/Vocabulary.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <tuple>

namespace {

// The rows that use each key, as chains through the rows, so that every row of a
// duplicate can name the others. Keys are small numbers (an address or an index with the
// codes of its labels), so flat arrays serve.
class KeyUse {
  public:
    KeyUse(std::size_t keys, int rows)
        : first_(keys, 0), last_(keys, 0), count_(keys, 0),
          next_(static_cast<std::size_t>(rows), 0) {}

    // Notes that the row uses the key; returns how many rows use it now.
    int Note(std::size_t key, int row) {
        if (first_[key] == 0) {
            first_[key] = row;
        } else {
            next_[static_cast<std::size_t>(last_[key])] = row;
        }
        last_[key] = row;
        return ++count_[key];
    }

    int First(std::size_t key) const { return first_[key]; }

    // "row 3", "rows 3 and 5", "rows 3, 5, 8, 9, 12 and 4 more": the rows with the key
    // but this one, the first few named.
    std::string OtherRows(std::size_t key, int row) const {
        constexpr int Named = 5;
        const int others = count_[key] - 1;
        std::vector<int> named;
        for (int at = first_[key]; at != 0 && static_cast<int>(named.size()) < Named;
             at = next_[static_cast<std::size_t>(at)]) {
            if (at != row) {
                named.push_back(at);
            }
        }
        std::string text = others == 1 ? "row " : "rows ";
        for (std::size_t i = 0; i < named.size(); ++i) {
            const bool last = i + 1 == named.size() && others == static_cast<int>(named.size());
            text += (i == 0 ? "" : last ? " and " : ", ") + std::to_string(named[i]);
        }
        if (others > static_cast<int>(named.size())) {
            text += " and " + std::to_string(others - static_cast<int>(named.size())) + " more";
        }
        return text;
    }

  private:
    std::vector<int> first_;
    std::vector<int> last_;
    std::vector<int> count_;
    std::vector<int> next_; // by row: the next row with the same key, 0 at the end
};

// A label's place in its list, counting an empty cell and any other text as two more.
template <typename Labels> std::size_t CodeOf(const Labels& labels, const std::string& cell) {
    if (cell.empty()) {
        return 0;
    }
    std::size_t code = 1;
    for (const auto& entry : labels) {
        if (cell == entry.label) {
            return code;
        }
        ++code;
    }
    return code;
}

constexpr std::size_t LabelCodes = 4; // empty, two labels, anything else
constexpr std::size_t AddressKeys = (MaxLine + 1) * (MaxGroup + 1) * (MaxField + 1) * LabelCodes;
constexpr std::size_t VariableKeys =
    static_cast<std::size_t>(MaxVariableIndex + 1) * LabelCodes * LabelCodes;

bool ReadWholeNumber(const std::string& text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

class RowChecker {
  public:
    explicit RowChecker(const MappingTable& table)
        : table_(table), addresses_(AddressKeys, table.GetRowCountEx()),
          variables_(VariableKeys, table.GetRowCountEx()) {}

    // The checks run in column order, so the findings come out in row and column order.
    void Check(int row) {
        if (row > MaxDataRows) {
            Add(row, ColRowNumber, FindingKind::PastRowLimit, pastTheLimit_);
        }
        CheckAddress(row);
        CheckName(row);
        CheckListCell(row, ColType);
        CheckListCell(row, ColDirection);
        CheckIndex(row);
        CheckListCell(row, ColKroType);
        CheckRuleAndValue(row);
    }

    // The findings, with the duplicates' texts made once every row is known: each row of a
    // duplicate names the others, the first row too.
    std::vector<TableFinding> Findings() {
        if (duplicates_.empty()) {
            return std::move(findings_);
        }
        std::vector<TableFinding> firsts;
        for (const Duplicate& duplicate : duplicates_) {
            const KeyUse& use = duplicate.column == ColAddress ? addresses_ : variables_;
            TableFinding* finding = &findings_[duplicate.finding];
            if (duplicate.alsoFirstRow) {
                firsts.push_back(*finding);
                firsts.back().row = duplicate.firstRow;
                firsts.back().reason += use.OtherRows(duplicate.key, duplicate.firstRow);
            }
            finding->reason += use.OtherRows(duplicate.key, finding->row);
        }
        // The first rows' findings go to their places; at one cell they follow the others,
        // as a duplicate's finding does on the later rows.
        std::stable_sort(firsts.begin(), firsts.end(), [](const auto& a, const auto& b) {
            return std::tie(a.row, a.column) < std::tie(b.row, b.column);
        });
        std::vector<TableFinding> all;
        all.reserve(findings_.size() + firsts.size());
        std::merge(std::make_move_iterator(findings_.begin()),
                   std::make_move_iterator(findings_.end()),
                   std::make_move_iterator(firsts.begin()), std::make_move_iterator(firsts.end()),
                   std::back_inserter(all), [](const auto& a, const auto& b) {
                       return std::tie(a.row, a.column) < std::tie(b.row, b.column);
                   });
        return all;
    }

  private:
    const std::string& Cell(int column, int row) const { return table_.GetCellEx(column, row); }

    void Add(int row, int column, FindingKind kind, std::string reason) {
        findings_.push_back({row, column, std::move(reason), FindingGrade::WantsALook, kind});
    }
    // The writer refuses the row.
    void Refuse(int row, int column, FindingKind kind, std::string reason) {
        findings_.push_back({row, column, std::move(reason), FindingGrade::CannotBeSaved, kind});
    }

    // A key used by an earlier row makes a duplicate; the reason's list of rows is added
    // at the end (Findings). Only a repeat costs the text: reason makes it when asked.
    template <typename Reason>
    void NoteKey(KeyUse& use, std::size_t key, int row, int column, Reason reason) {
        const int users = use.Note(key, row);
        if (users < 2) {
            return;
        }
        duplicates_.push_back({findings_.size(), key, column, users == 2, use.First(key)});
        Add(row, column, FindingKind::Duplicate, reason());
    }

    std::size_t DirectionCode(int row) const {
        return CodeOf(DirectionLabels, Cell(ColDirection, row));
    }

    // The direction as the findings name it: "IN", "OUT", or "no direction".
    std::string DirectionOf(int row) const {
        const std::string& direction = Cell(ColDirection, row);
        return direction.empty() ? "no direction" : direction;
    }

    void CheckAddress(int row) {
        const std::string& text = Cell(ColAddress, row);
        if (text.empty()) {
            Refuse(row, ColAddress, FindingKind::EmptyCell, "the group address is empty");
            return;
        }
        const AddressCheck check = CheckGroupAddress(text);
        if (check.fault != AddressFault::None) {
            Refuse(row, ColAddress, FindingKind::BadValue, DescribeAddressFault(text, check));
            return;
        }
        const std::string normal = FormatGroupAddress(check.address);
        if (normal != text) {
            Add(row, ColAddress, FindingKind::Mistyped,
                "the group address \"" + text + "\" is read as " + normal +
                    ": text beside the numbers looks mistyped");
        }
        const GroupAddress& a = check.address;
        const std::size_t key =
            ((a.line * (MaxGroup + 1) + a.group) * (MaxField + 1) + a.field) * LabelCodes +
            DirectionCode(row);
        NoteKey(addresses_, key, row, ColAddress, [&] {
            return "the group address " + normal + " with " + DirectionOf(row) + " is also on ";
        });
    }

    void CheckName(int row) {
        const std::string& name = table_.GetWideCells(ColName, row);
        if (!IsStorableText(name)) {
            Refuse(row, ColName, FindingKind::BadValue,
                   "the name holds a character that a project file cannot store");
        } else if (name.find_first_of("\r\n") != std::string::npos) {
            Add(row, ColName, FindingKind::Mistyped, "the name holds a line break");
        }
    }

    // A list cell the save writes empty: the gateway then lacks what it says.
    void CheckListCell(int row, int column) {
        if (LacksRequiredValue(table_, row, column)) {
            Add(row, column, FindingKind::EmptyCell,
                "the " + std::string(ColumnHeaders[column]) +
                    " cell is empty: the row is saved without it; choose one from the list");
        }
    }

    void CheckIndex(int row) {
        const std::string& index = Cell(ColIndex, row);
        if (index.empty()) {
            Refuse(row, ColIndex, FindingKind::EmptyCell, "the variable index is empty");
            return;
        }
        int number = 0;
        if (!ReadWholeNumber(index, number)) {
            Refuse(row, ColIndex, FindingKind::BadValue,
                   "the variable index " + index + " is no whole number");
            return;
        }
        if (number < 0 || number > MaxVariableIndex) {
            return; // the validator keeps such numbers out; no key is spent on them
        }
        const std::string& kind = Cell(ColKroType, row);
        const std::size_t key =
            (static_cast<std::size_t>(number) * LabelCodes + CodeOf(KroTypeLabels, kind)) *
                LabelCodes +
            DirectionCode(row);
        NoteKey(variables_, key, row, ColIndex, [&] {
            return "the variable " + index + (kind.empty() ? "" : " " + kind) + " with " +
                   DirectionOf(row) + " is also on ";
        });
    }

    void CheckRuleAndValue(int row) {
        const std::string& rule = Cell(ColConversionRule, row);
        if (rule == "None") {
            return;
        }
        const std::string& scale = Cell(ColConversionScale, row);
        if (scale.empty()) {
            if (rule.empty()) {
                // Both cells are painted; the rule comes first, as None needs no value.
                Refuse(row, ColConversionRule, FindingKind::EmptyCell,
                       "the Conversion Rule cell is empty and so is its value: choose a rule "
                       "first (None needs no value)");
            }
            Refuse(row, ColConversionScale, FindingKind::EmptyCell,
                   rule.empty() ? "the Conversion Value cell is empty and the rule is not None"
                                : "the rule " + rule + " needs a conversion value");
            return;
        }
        CheckListCell(row, ColConversionRule); // an empty rule with a value is saved
        if (int value = 0; !ReadWholeNumber(scale, value)) {
            Refuse(row, ColConversionScale, FindingKind::BadValue,
                   "the conversion value " + scale + " is no whole number");
        }
    }

    const MappingTable& table_;
    const std::string pastTheLimit_ = "the row is past the row limit of " +
                                      std::to_string(MaxDataRows) +
                                      " rows, which the gateway does not take";
    KeyUse addresses_;
    KeyUse variables_;
    std::vector<TableFinding> findings_;
    struct Duplicate {
        std::size_t finding; // in findings_
        std::size_t key;
        int column;
        bool alsoFirstRow; // the second row of the key: the first row gets a finding too
        int firstRow;
    };
    std::vector<Duplicate> duplicates_;
};

} // namespace

std::vector<TableFinding> CheckTable(const MappingTable& table, const EditOptions& options) {
    RowChecker checker(table);
    const int end = table.GetRowCountEx() - (options.CreateRowOnEdit() ? 1 : 0);
    for (int row = 1; row < end; ++row) {
        checker.Check(row);
    }
    return checker.Findings();
}

std::string FindingText(const TableFinding& finding) {
    return finding.grade == FindingGrade::CannotBeSaved
               ? finding.reason + ": the row cannot be saved"
               : finding.reason;
}

std::vector<TableFinding> SaveBlockers(const MappingTable& table, const EditOptions& options) {
    std::vector<TableFinding> blockers = CheckTable(table, options);
    std::erase_if(blockers, [](const TableFinding& finding) {
        return finding.grade != FindingGrade::CannotBeSaved;
    });
    return blockers;
}

std::string DescribeSaveBlockers(const std::vector<TableFinding>& blockers) {
    std::string text = blockers.size() == 1 ? "This cell keeps the table from being saved:"
                                            : "These cells keep the table from being saved:";
    const std::size_t listed = std::min(blockers.size(), MaxListedSaveBlockers);
    for (std::size_t i = 0; i < listed; ++i) {
        const TableFinding& blocker = blockers[i];
        text += "\nRow " + std::to_string(blocker.row) + ", " + ColumnHeaders[blocker.column] +
                ": " + blocker.reason + ".";
    }
    if (blockers.size() > listed) {
        text +=
            "\n... and " + std::to_string(blockers.size() - listed) + " more (Edit > Check table).";
    }
    return text;
}
