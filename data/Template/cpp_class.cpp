// ClassName.cpp - the implementation of ClassName.
//
// Author:  %Name <%EMail>
// Web:     %WebSite
// Created: %Date

#include "ClassName.h"

#include <utility>

namespace project {

ClassName::ClassName() = default;

ClassName::ClassName(std::string name) : m_name(std::move(name)) {}

ClassName::~ClassName() = default;

void ClassName::setName(std::string name)
{
    m_name = std::move(name);
}

} // namespace project
