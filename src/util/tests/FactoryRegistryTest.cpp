/*
 * Checks that FactoryRegistry makes objects by key, hands the caller's argument to the factory and
 * refuses taken keys and empty factories. Describe names the class and the number, so one string
 * shows both which factory ran and what it was given.
 */
#include "src/util/FactoryRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Shape {
    virtual ~Shape() = default;
    virtual std::string Describe() const = 0;
};

struct Square : Shape {
    explicit Square(int side) : side(side) {}
    std::string Describe() const override { return "square " + std::to_string(side); }
    int side;
};

struct Circle : Shape {
    explicit Circle(int radius) : radius(radius) {}
    std::string Describe() const override { return "circle " + std::to_string(radius); }
    int radius;
};

using ShapeRegistry = FactoryRegistry<int, Shape, int>;

} // namespace

TEST(FactoryRegistry, MakesByKeyWithTheArgumentsAndKeepsTheRegistrationOrder)
{
    ShapeRegistry shapes;
    // 30 goes in before 10, so a registry sorted by key would list 10, 30 and fail the last check.
    EXPECT_TRUE(shapes.Add(30, [](int size) { return std::make_unique<Square>(size); }));
    EXPECT_TRUE(shapes.Add(10, [](int size) { return std::make_unique<Circle>(size); }));

    EXPECT_EQ(shapes.Create(30, 4)->Describe(), "square 4");
    EXPECT_EQ(shapes.Create(10, 7)->Describe(), "circle 7");
    EXPECT_EQ(shapes.Create(20, 1), nullptr);
    EXPECT_FALSE(shapes.Contains(20));

    std::vector<int> keys;
    for (const ShapeRegistry::Entry& entry : shapes.Entries()) keys.push_back(entry.key);
    EXPECT_EQ(keys, (std::vector<int>{30, 10}));
}

TEST(FactoryRegistry, ATakenKeyKeepsItsFirstFactoryAndAnEmptyFactoryIsRefused)
{
    ShapeRegistry shapes;
    ASSERT_TRUE(shapes.Add(1, [](int size) { return std::make_unique<Square>(size); }));
    EXPECT_FALSE(shapes.Add(1, [](int size) { return std::make_unique<Circle>(size); }));
    // An empty factory is refused when added, and as its key was free it does not count as a
    // clash: Clashes lists 1 alone.
    EXPECT_FALSE(shapes.Add(2, nullptr));
    EXPECT_EQ(shapes.Create(1, 2)->Describe(), "square 2");
    EXPECT_FALSE(shapes.Contains(2));
    EXPECT_EQ(shapes.Entries().size(), 1u);
    EXPECT_EQ(shapes.Clashes(), (std::vector<int>{1}));
}
