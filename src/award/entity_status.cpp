/*
 * Collects once which entity names count as deleted and how many entities are current, so that
 * later lookups need only an upper-case key.
 */
#include "award/entity_status.h"

#include "core/ascii.h"

namespace quillmark {

EntityStatus::EntityStatus(const EntityTable& table) {
    std::set<std::string> currentKeys;
    for (const DxccEntity& entity : table.DxccEntities()) {
        if (!entity.deleted) {
            ++currentCount_;
            currentKeys.insert(AsciiUpper(entity.name));
        }
    }
    // These records add names that can't count as deleted, but leave the number of current
    // entities alone; that comes from the DXCC entities.
    for (const EntityRecord& record : table) {
        if (!record.adifCode.empty()) {
            currentKeys.insert(AsciiUpper(record.name));
        }
    }
    // The lines name the entity only: a name shared with a current entity stays current.
    for (const EntityRecord& record : table.DeletedRecords()) {
        std::string key = AsciiUpper(record.name);
        if (currentKeys.count(key) == 0) {
            deletedKeys_.insert(std::move(key));
        }
    }
}

bool EntityStatus::IsDeleted(std::string_view name) const {
    // With no deleted names the upper-case copy is spared.
    return !deletedKeys_.empty() && deletedKeys_.count(AsciiUpper(name)) > 0;
}

std::string EntityLabel(std::string_view entity, bool deleted) {
    std::string label(entity);
    if (deleted) {
        label += kDeletedEntityMark;
    }
    return label;
}

}  // namespace quillmark
