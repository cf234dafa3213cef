#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <chrono>

#include "comm/JsonWriter.h"
#include "comm/Vantiro2014CommunicationJson.h"

namespace {

TVantiro2014CommunicationReplicatorScriptRecord Script(int aIndex) {
  TVantiro2014CommunicationReplicatorScriptRecord script;
  script.Name = QStringLiteral("Open contact %1").arg(aIndex);
  script.ScriptType = eVantiro2014CommunicationReplicatorScriptTypeOpenWebPage;
  script.WebPage = "https://crm.example/contacts?phone=#(Caller number)&id=$(Id)";
  script.CSDParams = {{"Timeout", 30}, {"Mode", "tab"}};
  script.KeyStrokes = {{0, 13, ""}, {0x11, 0x43, ""}};
  script.LastModified = 45351.5 + aIndex;
  return script;
}

TVantiro2014CommunicationIntegrationBaseRecord Integration(int aIndex) {
  TVantiro2014CommunicationIntegrationBaseRecord record;
  record.IntegrationGuid = QStringLiteral("{5C6D4E52-1B0A-4F59-9C51-%1}").arg(aIndex, 12, 10, QLatin1Char('0'));
  record.ApplicationName = QStringLiteral("Recognition %1").arg(aIndex);
  record.NumberSettings = {{"AreaCode", "20"}, {"CountryCode", "31"}};
  record.NotificationTemplate = {"$(Name)", {"$(Company)", "$(City)"}};
  record.DatasourceType = "csv/text file";
  record.DatasourceFields = {{"Phone", "phone", "Phone number", "", "", false},
                             {"Name", "name", "Name", "", "", false},
                             {"Company", "company", "Organization", "", "", false}};
  record.DatasourceSettings = {{"FileName", "/srv/data/contacts.csv"}, {"Separator", ";"}};
  for (int i = 0; i < 5; ++i) record.Scripts.append(Script(i));
  record.WizardSettings = {{"Preset", "Example"}};
  record.TimeZone = "Europe/Amsterdam";
  return record;
}

// A list reply as the cloud sends it: recognitions with text dates.
const QString& ListReply() {
  static const QString text = [] {
    TJsonWriter writer;
    writer.BeginObject();
    writer.Name(u"InfoRecords");
    writer.BeginArray();
    for (int i = 0; i < 1000; ++i) {
      writer.BeginObject();
      IntegrationBaseRecordToJson(writer, Integration(i), true);
      writer.StringMember(u"LastUpdateStarted", "2024-02-29 12:00:00");
      writer.StringMember(u"LastUpdateFinished", "2024-02-29 12:01:30");
      writer.StringMember(u"NextUpdate", "2024-03-01 12:00:00");
      writer.IntegerMember(u"RecordCount", 1234 + i);
      writer.StringMember(u"ProgressUrl", "https://api.example/progress/" + QString::number(i));
      writer.EndObject();
    }
    writer.EndArray();
    writer.StringMember(u"ServerTime", "2024-02-29 12:05:00");
    writer.EndObject();
    return writer.Text();
  }();
  return text;
}

// The anchor: a bare RapidJSON parse of the same text into its own document.
void BareParse(const QString& aText) {
  rapidjson::GenericDocument<rapidjson::UTF16<char16_t>> document;
  document.Parse(reinterpret_cast<const char16_t*>(aText.utf16()));
  benchmark::DoNotOptimize(document);
}

void BM_ReadReplicatorList(benchmark::State& aState) {
  const QString& text = ListReply();
  for (auto _ : aState) {
    auto list = EventReplicatorListResultRecordFromJson(text);
    benchmark::DoNotOptimize(list);
  }
  aState.SetBytesProcessed(int64_t(aState.iterations()) * text.size() * 2);
}
BENCHMARK(BM_ReadReplicatorList)->Unit(benchmark::kMillisecond);

void BM_RapidJsonParseOnly(benchmark::State& aState) {
  const QString& text = ListReply();
  for (auto _ : aState) {
    BareParse(text);
  }
  aState.SetBytesProcessed(int64_t(aState.iterations()) * text.size() * 2);
}
BENCHMARK(BM_RapidJsonParseOnly)->Unit(benchmark::kMillisecond);

// The read and its anchor, a bare parse of the same text, in turns within one
// run, so the ratio holds whatever else the machine is doing.
void BM_ReadAgainstBareParse(benchmark::State& aState) {
  using TClock = std::chrono::steady_clock;
  const QString& text = ListReply();
  double readSeconds = 0;
  double parseSeconds = 0;
  for (auto _ : aState) {
    const auto start = TClock::now();
    {
      auto list = EventReplicatorListResultRecordFromJson(text);
      benchmark::DoNotOptimize(list);
    }
    const auto read = TClock::now();
    BareParse(text);
    const auto parsed = TClock::now();
    readSeconds += std::chrono::duration<double>(read - start).count();
    parseSeconds += std::chrono::duration<double>(parsed - read).count();
    aState.SetIterationTime(std::chrono::duration<double>(read - start).count());
  }
  aState.counters["bare_parse_ms"] = 1000 * parseSeconds / double(aState.iterations());
  aState.counters["ratio"] = readSeconds / parseSeconds;
}
BENCHMARK(BM_ReadAgainstBareParse)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WriteIntegrationCreate(benchmark::State& aState) {
  std::vector<TVantiro2014CommunicationCommandIntegrationCreateRecord> requests(1000);
  for (int i = 0; i < 1000; ++i) {
    requests[i].UserGuid = "user";
    requests[i].TenantGuid = "tenant";
    requests[i].IntegrationSettings = Integration(i);
    requests[i].ComputerName = "PC";
    requests[i].WindowsUserName = "user";
  }
  qint64 bytes = 0;
  for (auto _ : aState) {
    for (const auto& request : requests) {
      const QString body = CommandIntegrationCreateRecordToJson(request);
      bytes += body.size();
      benchmark::DoNotOptimize(body);
    }
  }
  aState.SetBytesProcessed(bytes);
}
BENCHMARK(BM_WriteIntegrationCreate)->Unit(benchmark::kMillisecond);

}  // namespace
