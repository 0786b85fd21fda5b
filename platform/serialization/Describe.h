#pragma once

// What a class's header needs to declare its scene-file description:
//     static void describe(Platform::Serialization::TypeBuilder<Self>& type);
// The definition, in the class's source file, includes platform/serialization/TypeRegistry.h.
namespace Platform::Serialization {
template <class T>
class TypeBuilder;
} // namespace Platform::Serialization
