// Stored properties of the main window's components: what the form description keeps beyond
// the published properties set in code. Written at build time by make_formdata.cpp with the
// stored-property writer and read back by each component's DefineProperties reader.
#pragma once

#include <string_view>

namespace tintora {

// The stored properties of the component named "<form>.<component>" ("frmTintora.Grid1"), as a
// stream of defined properties; empty when the form keeps none for it.
std::string_view StoredFormData(std::string_view name);

} // namespace tintora
