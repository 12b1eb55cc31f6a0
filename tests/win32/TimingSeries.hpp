#pragma once
// What the timing programs share: the message pump and a series of timed
// runs of which the median and the worst are printed.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

inline void PumpTimingMessages()
{
   MSG message;
   while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
   {
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
   }
}

// times run 60 times; prepare runs untimed before each run, the messages
// the run left are handled untimed after it
inline void MeasureSeries(const char* what, const std::function<void()>& prepare, const std::function<void()>& run)
{
   LARGE_INTEGER frequency;
   ::QueryPerformanceFrequency(&frequency);
   std::vector<double> times;
   for (int round = 0; round < 60; ++round)
   {
      if (prepare)
         prepare();
      LARGE_INTEGER start;
      LARGE_INTEGER end;
      ::QueryPerformanceCounter(&start);
      run();
      ::QueryPerformanceCounter(&end);
      PumpTimingMessages();
      times.push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
         static_cast<double>(frequency.QuadPart));
   }
   std::sort(times.begin(), times.end());
   std::printf("%s: median %.2f ms, worst %.2f ms over %zu runs\n", what, times[times.size() / 2], times.back(),
      times.size());
}
