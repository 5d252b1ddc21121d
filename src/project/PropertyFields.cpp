/*
 * Maps the fields of a project file's Property element onto table cells, the reverse of the
 * writer. PropertyFieldNamed turns an element name into a field, and ReadPropertyField checks that
 * field's text and records it in a PropertyValues. StorePropertyValues then writes only the
 * recorded values into a table row. A field read again overwrites what it recorded before.
 */
#include "PropertyFields.h"

#include "model/Columns.h"
#include "model/GroupAddress.h"
#include "model/Integers.h"
#include "model/Vocabulary.h"

#include <span>
#include <utility>

namespace {

// The reverse of the writer's lookup: the first entry whose file text equals the text gives the
// cell label. Returns nullptr when none matches, which leaves the value unset.
const char* LabelForCode(std::span<const CodedLabel> codes, const std::string& text) {
    for (const CodedLabel& entry : codes) {
        if (text == entry.fileText) {
            return entry.label;
        }
    }
    return nullptr;
}

// An integer in range sets the part, one out of range unsets it, other text leaves it.
void ReadAddressPart(const std::string& text, int low, int high, int& part) {
    // For a line part (0 to 15), "3" sets 3 and "20" sets -1, so the address will not be stored.
    // "x" keeps whatever an earlier line field set.
    if (const auto value = ParseInteger(text)) {
        part = (*value >= low && *value <= high) ? *value : -1;
    }
}

} // namespace

// Names are compared exactly, case included. DatapointTypeName is not listed, so a type is read
// from its code alone.
PropertyField PropertyFieldNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, PropertyField> Fields[] = {
        {"DatapointName", PropertyField::Name},
        {"DatapointTypeCode", PropertyField::TypeCode},
        {"DatapointDirection", PropertyField::Direction},
        {"KRO_VariableIndex", PropertyField::VariableIndex},
        {"KRO_VariableType", PropertyField::VariableType},
        {"KRO_Conversion_Rule", PropertyField::ConversionRule},
        {"KRO_Conversion_Scale", PropertyField::ConversionScale},
        {"Knx_DataPoint_Line_Address", PropertyField::LineAddress},
        {"Knx_Datapoint_GroupAddress", PropertyField::GroupAddress},
        {"Knx_Datapoint_Z_FieldAddress", PropertyField::FieldAddress}};
    for (const auto& [fieldName, field] : Fields) {
        if (name == fieldName) {
            return field;
        }
    }
    return PropertyField::None;
}

void ReadPropertyField(PropertyValues& row, PropertyField field, const std::string& text) {
    switch (field) {
    case PropertyField::None:
        break;
    case PropertyField::Name:
        row.name = text;
        break;
    case PropertyField::TypeCode:
        // There is no break, so when several entries share a code the last one wins. An unknown
        // code leaves the type unset.
        for (const DatapointType& entry : DatapointTypes) {
            if (text == entry.dptCode) {
                row.type = entry.label;
            }
        }
        break;
    case PropertyField::Direction:
        if (const char* label = LabelForCode(DirectionLabels, text)) {
            row.direction = label;
        }
        break;
    case PropertyField::VariableIndex:
        // Unlike the address parts, an out-of-range index keeps the earlier value instead of
        // unsetting it.
        if (auto value = ParseIntegerInRange(text, MinVariableIndex, MaxVariableIndex)) {
            row.index = value;
        }
        break;
    case PropertyField::VariableType:
        if (const char* label = LabelForCode(KroTypeLabels, text)) {
            row.kroType = label;
        }
        break;
    case PropertyField::ConversionRule:
        if (const char* label = LabelForCode(ConversionRules, text)) {
            row.rule = label;
        }
        break;
    case PropertyField::ConversionScale:
        if (auto value = ParseIntegerInRange(text, MinConversionScale, MaxConversionScale)) {
            row.scale = value;
        }
        break;
    case PropertyField::LineAddress:
        ReadAddressPart(text, 0, 15, row.line);
        break;
    case PropertyField::GroupAddress:
        ReadAddressPart(text, 0, 7, row.group);
        break;
    case PropertyField::FieldAddress:
        ReadAddressPart(text, 1, 255, row.field);
        break;
    }
}

// values is not const because the name is moved out of it, which leaves that string moved-from.
void StorePropertyValues(MappingTable& table, int row, PropertyValues& values) {
    if (values.name) {
        table.SetWideCells(ColName, row, std::move(*values.name));
    }
    const std::pair<int, const char*> labels[] = {{ColType, values.type},
                                                  {ColDirection, values.direction},
                                                  {ColKroType, values.kroType},
                                                  {ColConversionRule, values.rule}};
    for (const auto& [column, label] : labels) {
        if (label) {
            table.SetCellEx(column, row, label);
        }
    }
    if (values.index) {
        table.SetInts(ColIndex, row, *values.index);
    }
    if (values.scale) {
        table.SetInts(ColConversionScale, row, *values.scale);
    }
    if (values.line >= 0 && values.group >= 0 && values.field >= 0) {
        table.SetCellEx(ColAddress, row,
                        FormatGroupAddress({static_cast<std::uint32_t>(values.line),
                                            static_cast<std::uint32_t>(values.group),
                                            static_cast<std::uint32_t>(values.field)}));
    }
}
