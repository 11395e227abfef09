/*
 * Gives category tests a schema database and helpers that insert Category00, TreeView and mat00
 * rows directly, each under a new key. Per-fixture counters give every tree row, tree category and
 * item its own number, and addTreeCategory pairs a new category with its tree row. count() runs a
 * scalar query with or without one bound key.
 */
#pragma once

#include "EngineTest.h"
#include "core/db/DbQuery.h"
#include "core/db/Guid.h"

// A schema database with helpers that place categories, tree rows and items directly.
class CategoryFixture : public SchemaEngineTest
{
protected:
    QString addCategory(const QString& name, int number)
    {
        const QString guid = Guid::create();
        data->query(QStringLiteral("insert into Category00(guid,cname,cnum,nnum)values(?,?,?,?)"))
            .bindAll(guid, name, QString::number(number), number)
            .exec();
        return guid;
    }

    // A tree row for `category` below `parent` (the null key: top level).
    void addNode(const QString& category, const QString& parent, int level)
    {
        // The id, ParentId and TypeNode columns are fixed; only num varies, taken from the node
        // counter as 1, 2, 3 and so on.
        data->query(QStringLiteral("insert into TreeView(guid,CatGuidGuid,parentGuid,levl,id,"
                                   "ParentId,num,TypeNode)values(?,?,?,?,0,-1,?,0)"))
            .bindAll(Guid::create(), category, parent, level, ++m_nodes)
            .exec();
    }

    QString addTreeCategory(const QString& name, const QString& parent = Guid::Null, int level = 0)
    {
        // Tree categories are numbered 101, 102 and so on, away from numbers a test passes to
        // addCategory itself.
        const QString category = addCategory(name, ++m_numbers + 100);
        addNode(category, parent, level);
        return category;
    }

    QString addItem(const QString& name, const QString& category, int sortKey = 0)
    {
        const QString guid = Guid::create();
        data->query(QStringLiteral(
                        "insert into mat00(guid,matnum,matname,catguid,mn)values(?,?,?,?,?)"))
            .bindAll(guid, QString::number(++m_items), name, category, sortKey)
            .exec();
        return guid;
    }

    int count(const QString& statement, const QString& key = {})
    {
        // An empty key binds nothing, so statements without a placeholder use the default.
        return key.isEmpty() ? scalar(db(), statement).toInt()
                             : scalar(db(), statement, key).toInt();
    }

private:
    // The counters start at zero for each fixture object, so numbering restarts in every test.
    int m_nodes = 0;
    int m_numbers = 0;
    int m_items = 0;
};
