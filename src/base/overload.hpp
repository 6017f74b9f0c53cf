#pragma once
// The visitor of a variant written as one lambda an alternative:
// `std::visit(Overload{[](const A&) {...}, [](const B&) {...}}, v)`. With no
// catch-all lambda, an alternative added to the variant and not handled
// fails to compile where it is visited.

namespace kestrova {

template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

}  // namespace kestrova
