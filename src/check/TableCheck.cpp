#include "TableCheck.h"

#include "model/GroupAddress.h"
#include "model/StorableText.h"
#include "model/Vocabulary.h"

#include <charconv>

namespace {

// The first row that used a key, so that a repeat can name it. Keys are small numbers
// (an address or an index with the codes of its labels), so a flat array serves.
class FirstUse {
  public:
    explicit FirstUse(std::size_t keys) : rows_(keys, 0) {}
    // 0 when the key is new (it is then taken by row), else the row that has it.
    int Claim(std::size_t key, int row) {
        int& first = rows_[key];
        if (first == 0) {
            first = row;
            return 0;
        }
        return first;
    }

  private:
    std::vector<int> rows_;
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
        : table_(table), addresses_(AddressKeys), variables_(VariableKeys) {}

    // The checks run in column order, so the findings come out in row and column order.
    void Check(int row) {
        if (row > MaxDataRows) {
            Add(row, ColRowNumber, pastTheLimit_);
        }
        CheckAddress(row);
        CheckName(row);
        CheckIndex(row);
        CheckScale(row);
    }

    std::vector<TableFinding> Findings() { return std::move(findings_); }

  private:
    const std::string& Cell(int column, int row) const { return table_.GetCellEx(column, row); }

    void Add(int row, int column, std::string reason) {
        findings_.push_back({row, column, std::move(reason)});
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
            Add(row, ColAddress, "the group address is empty: the row cannot be saved");
            return;
        }
        const AddressCheck check = CheckGroupAddress(text);
        if (check.fault != AddressFault::None) {
            Add(row, ColAddress,
                DescribeAddressFault(text, check.fault) + ": the row cannot be saved");
            return;
        }
        const std::string normal = FormatGroupAddress(check.address);
        if (normal != text) {
            Add(row, ColAddress,
                "the group address \"" + text + "\" is read as " + normal +
                    ": text beside the numbers looks mistyped");
        }
        const GroupAddress& a = check.address;
        const std::size_t key =
            ((a.line * (MaxGroup + 1) + a.group) * (MaxField + 1) + a.field) * LabelCodes +
            DirectionCode(row);
        if (const int first = addresses_.Claim(key, row)) {
            Add(row, ColAddress,
                "the group address " + normal + " with " + DirectionOf(row) + " is also on row " +
                    std::to_string(first));
        }
    }

    void CheckName(int row) {
        const std::string& name = table_.GetWideCells(ColName, row);
        if (!IsStorableText(name)) {
            Add(row, ColName, "the name holds a character that a project file cannot store");
        } else if (name.find_first_of("\r\n") != std::string::npos) {
            Add(row, ColName, "the name holds a line break");
        }
    }

    void CheckIndex(int row) {
        const std::string& index = Cell(ColIndex, row);
        if (index.empty()) {
            Add(row, ColIndex, "the variable index is empty: the row cannot be saved");
            return;
        }
        int number = 0;
        if (!ReadWholeNumber(index, number)) {
            Add(row, ColIndex,
                "the variable index " + index + " is no whole number: the row cannot be saved");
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
        if (const int first = variables_.Claim(key, row)) {
            Add(row, ColIndex,
                "the variable " + index + (kind.empty() ? "" : " " + kind) + " with " +
                    DirectionOf(row) + " is also on row " + std::to_string(first));
        }
    }

    void CheckScale(int row) {
        const std::string& rule = Cell(ColConversionRule, row);
        if (rule == "None") {
            return;
        }
        const std::string& scale = Cell(ColConversionScale, row);
        if (scale.empty()) {
            Add(row, rule.empty() ? ColConversionRule : ColConversionScale,
                rule.empty() ? "the conversion rule is empty, so a conversion value is "
                               "needed and there is none: the row cannot be saved"
                             : "the rule " + rule +
                                   " needs a conversion value: the row cannot "
                                   "be saved");
        } else if (int value = 0; !ReadWholeNumber(scale, value)) {
            Add(row, ColConversionScale,
                "the conversion value " + scale + " is no whole number: the row cannot be saved");
        }
    }

    const MappingTable& table_;
    const std::string pastTheLimit_ = "the row is past the row limit of " +
                                      std::to_string(MaxDataRows) +
                                      " rows, which the gateway does not take";
    FirstUse addresses_;
    FirstUse variables_;
    std::vector<TableFinding> findings_;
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
