// UniqueEntityNameGenerator: a name not yet taken, made from a desired name and a counter.
#pragma once

#include <string>
#include <vector>

class UniqueEntityNameGenerator {
public:
    // `desired` if it is free, else `desired` followed by the first free counter from 0.
    static std::string GenerateUniqueName(const std::string& desiredEntityName,
                                          const std::vector<std::string>& existingEntityNames);
};
