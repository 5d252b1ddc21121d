#pragma once

#include "model/MappingTable.h"

#include <optional>
#include <string>
#include <string_view>

// What one Property of a project file sets; unset fields leave their cells alone.
struct PropertyValues {
    std::optional<std::string> name;
    const char* type = nullptr; // cell labels, from the vocabularies
    const char* direction = nullptr;
    const char* kroType = nullptr;
    const char* rule = nullptr;
    std::optional<int> index;
    std::optional<int> scale;
    // The group address parts; -1 is unset.
    int line = -1;
    int group = -1;
    int field = -1;
};

// The fields of a Property that set a cell; the others are read past.
enum class PropertyField {
    None,
    Name,
    TypeCode,
    Direction,
    VariableIndex,
    VariableType,
    ConversionRule,
    ConversionScale,
    LineAddress,
    GroupAddress,
    FieldAddress
};

// The field an element of this name is, or None.
PropertyField PropertyFieldNamed(std::string_view name);

// Takes one field of a Property (which field, and its whole text) into the row's values:
// the one mapping from file texts to cells, for the reader and its tests alike. Values it
// does not accept change nothing.
void ReadPropertyField(PropertyValues& row, PropertyField field, const std::string& text);

// The same, for a field named by its element name; fields it does not know change nothing.
inline void ReadPropertyField(PropertyValues& row, std::string_view name, const std::string& text) {
    ReadPropertyField(row, PropertyFieldNamed(name), text);
}

// Stores the values of a Property in a table row; unset ones leave their cells alone, and
// the address is stored only when all three of its parts are set.
void StorePropertyValues(MappingTable& table, int row, PropertyValues& values);
