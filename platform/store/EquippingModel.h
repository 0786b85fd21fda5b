#pragma once

namespace Platform::Store {

// Local: equipped independently of anything else. Category: equipping it unequips the other goods
// of its categories, so a category holds at most one equipped good (the playable character).
enum class EquippingModel { Local = 0, Category = 1 };

} // namespace Platform::Store
