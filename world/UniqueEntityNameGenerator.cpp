/*
 * Tries numbered names against a hash set, so each test avoids a scan of the list.
 */
#include "world/UniqueEntityNameGenerator.h"

#include <unordered_set>

std::string
UniqueEntityNameGenerator::GenerateUniqueName(const std::string& desiredEntityName,
                                              const std::vector<std::string>& existingEntityNames) {
    const std::unordered_set<std::string> taken(existingEntityNames.begin(), existingEntityNames.end());
    std::string candidate = desiredEntityName;
    // With "Box" and "Box0" taken, "Box" becomes "Box1"; the number always follows the desired
    // name.
    for (long counter = 0; taken.count(candidate); ++counter)
        candidate = desiredEntityName + std::to_string(counter);
    return candidate;
}
