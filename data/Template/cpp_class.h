// ClassName.h - one line about what a ClassName is.
//
// Author:  %Name <%EMail>
// Web:     %WebSite
// Created: %Date

#pragma once

#include <string>

namespace project {

// What a ClassName stands for, what it is responsible for, and how it is
// meant to be used.
class ClassName {
public:
    ClassName();
    explicit ClassName(std::string name);
    ~ClassName();

    ClassName(const ClassName &) = default;
    ClassName &operator=(const ClassName &) = default;
    ClassName(ClassName &&) noexcept = default;
    ClassName &operator=(ClassName &&) noexcept = default;

    const std::string &name() const { return m_name; }
    void setName(std::string name);

private:
    std::string m_name;
};

} // namespace project
