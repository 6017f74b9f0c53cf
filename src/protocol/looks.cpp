/*
 * Gives Looks its six special members, all defaulted, so copies and moves go member by member.
 */
#include "protocol/looks.hpp"

namespace kestrova::protocol {

Looks::Looks() = default;
Looks::Looks(const Looks&) = default;
Looks::Looks(Looks&&) noexcept = default;
Looks& Looks::operator=(const Looks&) = default;
Looks& Looks::operator=(Looks&&) noexcept = default;
Looks::~Looks() = default;

}  // namespace kestrova::protocol
