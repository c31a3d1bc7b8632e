#!/usr/bin/env python3
"""The occurrences of recurrence rules by python-dateutil, an expander independent of the product's.

Reads lines "id|DTSTART|RRULE|from|to" (times as YYYYMMDDTHHMMSS on a clock without zone) and writes
"id|t1,t2,..." with the occurrences in [from, to). The start is always an occurrence and, with COUNT, the first one
counted, whether the rule gives it or not (dateutil gives only what the rule matches). dateutil walks a rule that
never occurs again up to the year 9999: a case it cannot answer within 0.3 s of processor time (whatever the
machine's load) is "slow".
"""
import signal
import sys
from datetime import datetime

from dateutil.rrule import rrulestr

FORMAT = '%Y%m%dT%H%M%S'


def occurrences(start, rule, since, until):
    text = 'DTSTART:' + start.strftime(FORMAT) + '\nRRULE:' + rule
    parsed = rrulestr(text)
    first = next(iter(parsed), None)
    if first != start and 'COUNT=' in rule:
        count = int(rule.split('COUNT=')[1].split(';')[0])
        parts = [p for p in rule.split(';') if not p.startswith('COUNT=')]
        parsed = rrulestr(text.replace(rule, ';'.join(parts + ['COUNT=%d' % (count - 1)]))) if count > 1 else []
    found = set(parsed.between(since, until, inc=True) if parsed else [])
    found.add(start)
    return sorted(t for t in found if since <= t < until)


class Slow(Exception):
    pass


def stop(signum, frame):
    raise Slow()


def main():
    signal.signal(signal.SIGVTALRM, stop)
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        key, start, rule, since, until = line.split('|')
        signal.setitimer(signal.ITIMER_VIRTUAL, 0.3)
        try:
            times = occurrences(datetime.strptime(start, FORMAT), rule, datetime.strptime(since, FORMAT),
                                datetime.strptime(until, FORMAT))
            answer = ','.join(t.strftime(FORMAT) for t in times)
        except ValueError:
            answer = 'invalid'  # a rule dateutil refuses (an interval that no BYHOUR value can meet)
        except Slow:
            answer = 'slow'
        finally:
            signal.setitimer(signal.ITIMER_VIRTUAL, 0)
        print(key + '|' + answer)
        sys.stdout.flush()


if __name__ == '__main__':
    main()
