#pragma once
// A fixture for the tests that generate text: the byte tokenizer and a tiny random model written to a temporary
// folder, loaded on two threads.

#include "Qwen3Model.h"
#include "Tokenizer.h"

#include "../Model/TinyQwen3Writer.h"
#include "../Text/LlmTextSupport.h"

#include <gtest/gtest.h>

#include <memory>

class TinyRuntimeTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto tokenizer = Tokenizer::fromJson(byteTokenizerFile().dump());
        ASSERT_TRUE(tokenizer) << tokenizer.error().message;
        m_tokenizer = std::make_unique<Tokenizer>(std::move(*tokenizer));
        writeTinyQwen3(m_folder.path(), {});
        auto model = Qwen3Model::load(m_folder.path(), {.threads = 2});
        ASSERT_TRUE(model) << model.error().message;
        m_model = std::move(*model);
    }

    TempFolder m_folder;
    std::unique_ptr<Tokenizer> m_tokenizer;
    std::unique_ptr<Qwen3Model> m_model;
};
